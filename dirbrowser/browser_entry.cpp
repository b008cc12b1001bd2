#include "dirbrowser/browser_entry.h"

#include <cstring>
#include <string>

#include "console/kanji_text.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/name_text.h"
#include "dirbrowser/path_spec.h"
#include "startup/main_loop.h"

namespace zav {
namespace {

constexpr int kArchiveNotFound = 2;  // " 書庫が見つかりません｡ "
constexpr int kDriveNotReady = 3;  // "ドライブの準備がまだみたいだネ！？"
constexpr int kPathTooDeep = 25;  // " ﾃﾞｨﾚｸﾄﾘが深すぎて、…"

}  // namespace

bool ListStartPath(const char* path) {
  std::string text = path;
  for (;;) {
    std::string upper = text;
    UpperCaseAscii(upper.data());
    int length = MakePathSpec(upper.c_str(), CurrentPath);
    if (length == 0) {
      DrawTitleHeader(FullWithoutFree, kDirectoryScheme);
      ShowMessage(kDriveNotReady);
      BrowserOutcome = 2;
      return false;
    }
    if (length == kPathTooLong) {
      DrawTitleHeader(Full, kDirectoryScheme);
      ShowMessage(kPathTooDeep);
      BrowserOutcome = 2;
      return false;
    }
    DirPartLength = static_cast<uint8_t>(length);
    // Counted on the path specification, so that a path naming a directory
    // ("A:\DOC\") counts as the listing it is.
    PathIsPattern = UpperCaseCountWild(CurrentPath + length);
    DrawTitleHeader(Full, kDirectoryScheme);
    EnterListedDirectory();
    AllocateListBlock();
    ReadDirectory(CurrentPath, FileList.entries, FileList.capacity);
    if (FileList.count == 0) {
      ReleaseListBlock();
      // A pattern that matches nothing (a new account's home of dotfiles,
      // an empty drive) is a folder to look at, as after F: the browser
      // runs with its empty list. Only a name that finds nothing fails.
      if (PathIsPattern != 0) break;
      if (FindFirstChar(CurrentPath + length, '.') != 0) {
        ShowMessage(kArchiveNotFound);
        BrowserOutcome = 2;
        return false;
      }
      text += ".LZH";
      continue;
    }
    FinishListRead();
    if (PathIsPattern != 0 || FileList.count != 1) break;
    const FileEntry& single = FileList[0];
    if (!IsDirectory(single)) {
      if (OpenAsArchive(0)) return false;
      ShowMessage(kArchiveNotFound);
      BrowserOutcome = 2;
      return false;
    }
    text = std::string(CurrentPath, length) + single.name + "*.*";
  }
  const char* file_part = CurrentPath + DirPartLength;
  if (std::strlen(file_part) <= kPatternMaxText)
    std::strcpy(CurrentPattern, file_part);
  if (FileList.count == 0)
    ShowEmptyListLine();
  else
    PlaceCursor();
  FullRedraw();
  return true;
}

bool ListAgainAfterArchive() {
  if (PathIsPattern == 0) {
    // The start path named the archive: there is no listing to go back to.
    ShowMessage(kArchiveNotFound);
    BrowserOutcome = 2;
    return false;
  }
  DirPartLength = static_cast<uint8_t>(FindLastChar(CurrentPath, '\\'));
  SetFilePart(CurrentPattern);
  ReReadList();
  return true;
}

}  // namespace zav
