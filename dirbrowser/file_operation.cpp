#include "dirbrowser/file_operation.h"

#include "console/keys.h"
#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "platform/msdos/system.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr int kOutputRow = 3;
constexpr int kProgressOutputColumn = 30;
constexpr uint32_t kEscapeTestMilliseconds = 50;

bool AnyMarked() {
  for (int i = 0; i < FileList.count; ++i)
    if (IsMarked(FileList[i])) return true;
  return false;
}

}  // namespace

bool CheckMarkedSet(int cursor, int message) {
  if (AnyMarked()) {
    MessageObject = "ﾏｰｸ ﾌｧｲﾙ"_sj;
    DrawFileEntry(cursor, false);
  } else if (IsDirectory(FileList[cursor])) {
    return false;
  } else {
    MessageObject = FileList[cursor].name;
  }
  ShowMessage(message);
  return true;
}

int MarkCommandEntry(int cursor) {
  if (AnyMarked() || IsDirectory(FileList[cursor])) return -1;
  FileList[cursor].flags |= kEntryMarked;
  return cursor;
}

void UnmarkCommandEntry(int marked) {
  if (marked >= 0) FileList[marked].flags &= ~kEntryMarked;
}

bool EscapeBetweenFiles::Pressed() {
  uint32_t now = dos::TimerMilliseconds();
  if (tested_ && now - last_ < kEscapeTestMilliseconds) return false;
  tested_ = true;
  last_ = now;
  return PollEscape();
}

void BeginFileOutput() {
  DrawTitleHeader(Short, kDirectoryScheme);
  LimitScrollRegion(0);
  SetCursor(0, kOutputRow);
}

void EndFileOutput() { LimitScrollRegion(1); }

void StartProgressLine(const char* label, const char* name) {
  DosWrite(label);
  DosWrite(name);
  SetCursor(kProgressOutputColumn, GetConsoleRow());
}

void EndProgressLine() { DosWrite("\r\n"); }

void ReReadKeepingCursorIndex() {
  CursorName[0] = kKeepCursorIndex;
  CursorName[1] = '\0';
  ReReadList();
}

void FinishAndReRead() {
  WaitAnyKeyPopup();
  EndFileOutput();
  ReReadKeepingCursorIndex();
}

}  // namespace zav
