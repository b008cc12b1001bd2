#include "dirbrowser/browser_listing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "dialogs/header.h"
#include "dirbrowser/comment_file.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/marks.h"
#include "dirbrowser/path_spec.h"
#include "platform/sjis.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr int kEmptyListColumn = 2;
constexpr uint8_t kReverse = 0x04;

// ReReadList without the redraw.
void ReadListAgain() {
  SaveEditedComments();
  AllocateListBlock();
  ReadDirectory(CurrentPath, FileList.entries, FileList.capacity);
  EnterListedDirectory();
  DrawTitleHeader(Full, kDirectoryScheme);
  if (FileList.count == 0) {
    ShowEmptyListLine();
    ReleaseListBlock();
  } else {
    FinishListRead();
    PlaceCursor();
  }
}

}  // namespace

bool SetFilePart(const char* text) {
  if (DirPartLength + std::strlen(text) >= kCurrentPathSize) return false;
  std::strcpy(CurrentPath + DirPartLength, text);
  return true;
}

void PlaceCursor() {
  const int count = FileList.count;
  if (CursorName[0] == kKeepCursorIndex) {
    if (Cursor > count - 1) Cursor = count - 1;
    if (Cursor < 0) Cursor = 0;
    return;
  }
  Cursor = 0;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(FileList[i].name, CursorName) == 0) {
      Cursor = i;
      return;
    }
  }
}

void ReReadList() {
  ReadListAgain();
  FullRedraw();
}

void ShowEmptyListLine() {
  MoveTextCursor(kEmptyListColumn, kFirstListRow,
                 Settings.COLOR_09 | kReverse);
  PutText(" ファイルがないの (^^; "_sj);
}

void RedrawBrowser() {
  DrawTitleHeader(Full, kDirectoryScheme);
  if (FileList.count == 0) ShowEmptyListLine();
  FullRedraw();
}

void ReReadAfterChild() {
  std::vector<std::string> marked;
  for (int i = 0; i < FileList.count; ++i)
    if (IsMarked(FileList[i])) marked.emplace_back(FileList[i].name);
  std::sort(marked.begin(), marked.end());
  if (FileList.count > 0) std::strcpy(CursorName, FileList[Cursor].name);
  ReadListAgain();
  for (int i = 0; i < FileList.count; ++i)
    if (std::binary_search(marked.begin(), marked.end(), FileList[i].name))
      ToggleMark(i);
  FullRedraw();
}

bool OpenAsArchive(int index) {
  const FileEntry& entry = FileList[index];
  if (!SetFilePart(entry.name)) return false;
  BrowserOutcome = 0;
  MarkedBytes = EntrySize(entry);
  std::strcpy(CursorName, entry.name);
  return true;
}

}  // namespace zav
