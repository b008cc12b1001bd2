#include "outside/unpack.h"

#include <cstring>
#include <string>

#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/file_operation.h"
#include "outside/choose_destination.h"
#include "outside/lha_command_lines.h"
#include "outside/run_program.h"

namespace zav {
namespace {

constexpr int kCannotStart = 7;      // " 作業用メモリが足りないヨ｡ "
constexpr int kUnpackMessage = 16;   // " 解 凍"

}  // namespace

void UnpackArchives(bool keep_paths) {
  if (!CheckMarkedSet(Cursor, kUnpackMessage)) return;
  if (ChooseDestination(kDirectoryScheme) != 0) {
    FullRedraw();
    return;
  }
  const std::string target = InputBuffer;
  const std::string directory(CurrentPath, DirPartLength);
  const std::string cursor_name = FileList[Cursor].name;
  BeginFileOutput();
  int marked = MarkCommandEntry(Cursor);
  for (int i = 0; i < FileList.count; ++i) {
    if (!IsMarked(FileList[i])) continue;
    std::string archive = directory + FileList[i].name;
    if (RunLha(LhaUnpack(keep_paths, archive.c_str(), target.c_str())) == -1)
      ShowMessage(kCannotStart);
  }
  UnmarkCommandEntry(marked);
  WaitAnyKeyPopup();
  EndFileOutput();
  std::strcpy(CursorName, cursor_name.c_str());
  ReReadList();
}

}  // namespace zav
