#include "dirbrowser/tree_command.h"

#include <cstring>
#include <string>

#include "console/beep.h"
#include "console/kanji_text.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/comment_file.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/path_spec.h"
#include "platform/msdos/drives.h"
#include "startup/settings_block.h"
#include "tree/tree_screen.h"

namespace zav {
namespace {

constexpr int kRootLength = 3;  // "A:\"

// CurrentPath = the chosen directory (InputBuffer) and CurrentPattern;
// false, with CurrentPath as it was, when that would not fit.
bool TakeChosenDirectory() {
  std::string path = std::string(InputBuffer) + CurrentPattern;
  UpperCaseAscii(path.data());
  char spec[kCurrentPathSize];
  int length = MakePathSpec(path.c_str(), spec);
  if (length <= 0) return false;
  std::strcpy(CurrentPath, spec);
  DirPartLength = static_cast<uint8_t>(length);
  return true;
}

bool DirectoryExists(const std::string& path) {
  int attributes = dos::GetAttributes(path.c_str());
  return attributes >= 0 && (attributes & dos::kAttrDirectory);
}

// Drops the last components of the directory part until what is left
// exists or is the root.
void KeepExistingDirectory() {
  while (DirPartLength > kRootLength &&
         !DirectoryExists(std::string(CurrentPath, DirPartLength - 1))) {
    std::string directory(CurrentPath, DirPartLength - 1);
    DirPartLength = static_cast<uint8_t>(FindLastChar(directory.c_str(), '\\'));
  }
  SetFilePart(CurrentPattern);
}

}  // namespace

void ShowDirectoryTree() {
  SaveEditedComments();
  CursorName[0] = '\0';
  if (FileList.count > 0) std::strcpy(CursorName, FileList[Cursor].name);
  ReleaseListBlock();
  if (TreeScreen(Browse, CurrentPath[0], Settings.COLOR_01) == 0 &&
      !TakeChosenDirectory())
    Beep();
  KeepExistingDirectory();
  ReReadList();
}

}  // namespace zav
