#include "dirbrowser/rename_entry.h"

#include <cstring>

#include "console/frame.h"
#include "console/history.h"
#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/messages.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/entry_name.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr int kPopupLeft = 24;
constexpr int kPopupInnerWidth = 26;
constexpr int kPopupInnerRows = 3;
constexpr int kTitleColumn = 26;
constexpr int kOldNameColumn = 31;
constexpr int kNewNameColumn = 37;
constexpr int kNameCells = 12;
constexpr int kFailed = 5;  // " 処理は、失敗しました｡ "
constexpr int kIdlePrompt = 10;

// The pop-up: the typed name in `typed`; false for ESC.
bool AskNewName(const char* old_name, char* typed) {
  FrameBox box{kPopupLeft, DialogTopRow, kPopupInnerWidth, kPopupInnerRows};
  DrawFrame(box, Settings.COLOR_23);
  MoveTextCursor(kTitleColumn, box.top + 1, Settings.COLOR_24);
  PutText("[ 名前の変更 ]"_sj);
  MoveTextCursor(kOldNameColumn, box.top + 2, Settings.COLOR_23);
  PutText("旧名『"_sj);
  PutField(old_name, kNameCells);
  PutText("』"_sj);
  std::strcpy(typed, old_name);
  MoveTextCursor(kNewNameColumn, box.top + 3);
  int answer = InputWithHistory(typed, kNameCells);
  RestoreFrame();
  return answer == 0;
}

}  // namespace

int RenameByFcb(uint8_t attribute, char* name) {
  const bool directory = (attribute & dos::kAttrDirectory) != 0;
  char old_name[kEntryNameSize];
  std::strcpy(old_name, name);
  size_t length = std::strlen(old_name);
  if (directory && length > 0 && old_name[length - 1] == '\\')
    old_name[length - 1] = '\0';
  char typed[kEntryNameSize];
  if (!AskNewName(old_name, typed)) return kRenameCancelled;
  UpperCaseAscii(typed);
  char new_name[kEntryNameSize];
  if (!MakeFcbName(typed, new_name) || dos::Rename(old_name, new_name) != 0)
    return kRenameRefused;
  std::strcpy(name, new_name);
  if (directory) std::strcat(name, "\\");
  return kRenamed;
}

void RenameEntry(int index) {
  FileEntry& entry = FileList[index];
  if (IsParentEntry(entry)) return;
  char name[kEntryNameSize];
  std::memcpy(name, entry.name, sizeof name);
  int answer = RenameByFcb(entry.attrib, name);
  if (answer == kRenamed) {
    std::memset(entry.name, 0, sizeof entry.name);
    std::strcpy(entry.name, name);
    // The comment file has the entry under its old name.
    if (entry.comment[0] != '\0') CommentsDirty = 1;
  } else if (answer == kRenameRefused) {
    ShowMessage(kFailed);
    WaitAnyKeyPopup();
    ShowMessage(kIdlePrompt);
  }
  DrawFileEntry(index, true);
}

}  // namespace zav
