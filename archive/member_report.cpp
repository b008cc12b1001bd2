#include "archive/member_report.h"

#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "platform/pc98/display.h"

namespace zav {

void BeginMemberOutput(int row) {
  DrawTitleHeader(Short, kArchiveScheme);
  // After a child (the editor of E) the display is the child's until the
  // next flush, and console text would go straight to it, to be painted
  // over by the header when the pop-up flushes: the header goes first, so
  // what follows lands in the text VRAM below it.
  pc98::Flush();
  LimitScrollRegion(0);
  SetCursor(0, row);
}

void EndMemberOutput() {
  WaitAnyKeyPopup();
  LimitScrollRegion(1);
}

void ShowMemberReport(const std::vector<std::string>& lines) {
  BeginMemberOutput(3);
  for (const std::string& line : lines) DosWrite(("\r\n" + line).c_str());
  EndMemberOutput();
}

}  // namespace zav
