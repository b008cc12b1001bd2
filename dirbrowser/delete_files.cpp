#include "dirbrowser/delete_files.h"

#include "console/screen_control.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/menus.h"
#include "dialogs/messages.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_operation.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr int kDeleteMessage = 15;  // " 削 除"
constexpr int kIdlePrompt = 10;

void DeleteFile(const FileEntry& entry) {
  dos::SetAttributes(entry.name, 0);
  if (dos::Delete(entry.name) != 0) dos::SetAttributes(entry.name, entry.attrib);
}

}  // namespace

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
  ForEachMarkedEntry([](int index) {
    StartProgressLine("･Delete File : "_sj, FileList[index].name);
    DeleteFile(FileList[index]);
    EndProgressLine();
  });
  UnmarkCommandEntry(marked);
  WaitAnyKeyPopup();
  EndFileOutput();
  ReReadKeepingCursorIndex();
}

}  // namespace zav
