#include "dirbrowser/delete_files.h"

#include <string>

#include "console/kanji_text.h"
#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/menus.h"
#include "dialogs/messages.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_operation.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/sjis.h"
#include "tree/remove_tree.h"

namespace zav {
namespace {

constexpr int kDeleteMessage = 15;  // " 削 除"
constexpr int kFailed = 5;          // " 処理は、失敗しました｡ "
constexpr int kIdlePrompt = 10;

}  // namespace

// Only read-only stops a deletion here, so a file that is not read-only
// is tried at once, which saves a change of attributes for each of many
// files.
bool DeleteListedFile(const FileEntry& entry) {
  int result = dos::Delete(entry.name);
  if (result != -dos::kAccessDenied) return result == 0;
  dos::SetAttributes(entry.name, 0);
  if (dos::Delete(entry.name) == 0) return true;
  dos::SetAttributes(entry.name, entry.attrib);
  return false;
}

bool ConfirmDeletion() {
  if (ChooseFromMenu(" 削 除 ＯＫ ? "_sj, YesNoMenu) != 0) return false;
  DosWrite("\a");
  return ChooseFromMenu("本当にいいの ?"_sj, YesNoMenu) == 0;
}

void DeleteMarkedFiles(int cursor) {
  if (!CheckMarkedSet(cursor, kDeleteMessage)) return;
  if (!ConfirmDeletion()) {
    ShowMessage(kIdlePrompt);
    DrawFileEntry(cursor, true);
    return;
  }
  int marked = MarkCommandEntry(cursor);
  BeginFileOutput();
  DeleteEachMarkedFile();
  UnmarkCommandEntry(marked);
  FinishAndReRead();
}

void DeleteEachMarkedFile() {
  ForEachMarkedEntry([](int index) {
    StartProgressLine("･Delete File : "_sj, FileList[index].name);
    DeleteListedFile(FileList[index]);
    EndProgressLine();
  });
}

// The directory is named on the message row before the questions, as D
// names a file: the cursor bar alone is easy to misread, and what goes
// here is a whole tree. A no brings the idle prompt back.
void RemoveCursorDirectory(int index) {
  const FileEntry& entry = FileList[index];
  if (!IsDirectory(entry) || IsParentEntry(entry)) return;
  MessageObject = entry.name;
  ShowMessage(kDeleteMessage);
  if (!ConfirmDeletion()) {
    ShowMessage(kIdlePrompt);
    return;
  }
  std::string path(CurrentPath, DirPartLength);
  path += entry.name;
  path.pop_back();  // the directory's backslash
  UpperCaseAscii(path.data());
  if (RemoveDirectoryTree(path.c_str()) != 0) {
    ShowMessage(kFailed);
    WaitAnyKeyPopup();
  }
  ReReadKeepingCursorIndex();
}

}  // namespace zav
