#include "dirbrowser/make_directory.h"

#include <string>

#include "dialogs/any_key_popup.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/entry_name.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/file_operation.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace zav {
namespace {

constexpr int kNameLength = 12;
constexpr int kFailed = 5;  // " 処理は、失敗しました｡ "
constexpr int kIdlePrompt = 10;

}  // namespace

void MakeDirectory() {
  InputBuffer[0] = '\0';
  if (PromptInputRequired("[ ﾃﾞｨﾚｸﾄﾘ名 ]"_sj, kNameLength) != 0) return;
  std::string path(CurrentPath, DirPartLength);
  path += InputBuffer;
  if (IsPlainEntryName(InputBuffer) && dos::MakeDirectory(path.c_str()) == 0) {
    ReReadKeepingCursorIndex();
    return;
  }
  ShowMessage(kFailed);
  WaitAnyKeyPopup();
  ShowMessage(kIdlePrompt);
  if (FileList.count > 0) DrawFileEntry(Cursor, true);
}

}  // namespace zav
