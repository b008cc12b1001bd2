#include "archive/member_report.h"

#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"

namespace zav {

void ShowMemberReport(const std::vector<std::string>& lines) {
  DrawTitleHeader(Short, kArchiveScheme);
  LimitScrollRegion(0);
  SetCursor(0, 3);
  for (const std::string& line : lines) DosWrite(("\r\n" + line).c_str());
  WaitAnyKeyPopup();
  LimitScrollRegion(1);
}

}  // namespace zav
