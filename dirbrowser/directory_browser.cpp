// The directory browser: the start path, the key table with its short
// actions, and the commands it carries out itself; the commands of other
// concepts (file operations, comments, outside programs, the tree, packing)
// live in their own files.
#include "dirbrowser/directory_browser.h"

#include <cstring>
#include <string>

#include "console/beep.h"
#include "console/keys.h"
#include "console/screen_resize.h"
#include "console/text_screen.h"
#include "dialogs/header.h"
#include "dialogs/menus.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_entry.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/comment_file.h"
#include "dirbrowser/copy_move.h"
#include "dirbrowser/delete_files.h"
#include "dirbrowser/edit_comment.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/make_directory.h"
#include "dirbrowser/marks.h"
#include "dirbrowser/name_text.h"
#include "dirbrowser/path_spec.h"
#include "dirbrowser/rename_entry.h"
#include "dirbrowser/sort_file_list.h"
#include "dirbrowser/tree_command.h"
#include "outside/drive_selector.h"
#include "outside/mark_by_pattern.h"
#include "outside/pack.h"
#include "outside/unpack.h"
#include "outside/run_commands.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {

uint8_t PathIsPattern = 0;

namespace {

using namespace pc98;

constexpr int kDriveNotReady = 3;  // "ドライブの準備がまだみたいだネ！？"
constexpr int kSortMenuDirectoriesFirst = 5;
constexpr int kRootLength = 3;  // "A:\"

// A command of the key table: true when the browser leaves.
using Action = bool (*)();

// The directory part of CurrentPath without its trailing backslash: the
// position of the backslash before it, 0-based (2 for a first-level
// directory).
int ParentBackslash() {
  char directory[kCurrentPathSize];
  std::memcpy(directory, CurrentPath, DirPartLength - 1);
  directory[DirPartLength - 1] = '\0';
  return FindLastChar(directory, '\\') - 1;
}

// CursorName = the directory part's component from `from` to its next
// backslash, that backslash included ("" when it would not fit).
void CursorOnComponent(int from) {
  int length = FindFirstChar(CurrentPath + from, '\\');
  CursorName[0] = '\0';
  if (length < kEntryNameSize) {
    std::memcpy(CursorName, CurrentPath + from, length);
    CursorName[length] = '\0';
  }
}

// The directory part cut to `length` bytes, then CurrentPattern, read.
void ListDirectoryPart(int length) {
  DirPartLength = static_cast<uint8_t>(length);
  SetFilePart(CurrentPattern);
  ReReadList();
}

// --- Cursor and paging -----------------------------------------------

void MoveCursorTo(int index) {
  int previous = Cursor;
  Cursor = index;
  ShowCursorMove(previous);
}

// DOWN without SHIFT: the next entry, from the page's last to its first.
void MoveDownInPage() {
  MoveCursorTo(Cursor == LastOfPage() ? FirstOfPage() : Cursor + 1);
}

bool CursorUp() {
  if (ShiftHeld())
    MoveCursorTo(Cursor >= PageSize() ? Cursor - PageSize() : 0);
  else
    MoveCursorTo(Cursor == FirstOfPage() ? LastOfPage() : Cursor - 1);
  return false;
}

bool CursorDown() {
  const int last = FileList.count - 1;
  if (ShiftHeld())
    MoveCursorTo(Cursor + PageSize() <= last ? Cursor + PageSize() : last);
  else
    MoveDownInPage();
  return false;
}

// One column left; from the first column to the same row of the rightmost
// column that has an entry on it.
bool CursorLeft() {
  if (Columns() == 1) return false;
  if (Cursor - ListRows >= FirstOfPage()) {
    MoveCursorTo(Cursor - ListRows);
    return false;
  }
  int target = Cursor + ListRows * (Columns() - 1);
  while (target > LastOfPage()) target -= ListRows;
  MoveCursorTo(target);
  return false;
}

// One column right; past the page's last entry to the same row of the
// first column. In one column RIGHT is the comment key.
bool CursorRight() {
  if (Columns() == 1) {
    EditComment(Cursor);
    return false;
  }
  if (Cursor + ListRows <= LastOfPage())
    MoveCursorTo(Cursor + ListRows);
  else
    MoveCursorTo(FirstOfPage() + (Cursor - FirstOfPage()) % ListRows);
  return false;
}

bool NextPage() {
  if (PageOf(Cursor) == PageCount() - 1) {
    Beep();
    return false;
  }
  Cursor = (PageOf(Cursor) + 1) * PageSize();
  DrawPage();
  return false;
}

bool PreviousPage() {
  if (PageOf(Cursor) == 0) {
    Beep();
    return false;
  }
  Cursor = (PageOf(Cursor) - 1) * PageSize();
  DrawPage();
  return false;
}

// SHIFT + ',' and SHIFT + '.'.
bool FirstEntry() {
  if (ShiftHeld()) MoveCursorTo(0);
  return false;
}

bool LastEntry() {
  if (ShiftHeld()) MoveCursorTo(FileList.count - 1);
  return false;
}

// --- Marks -----------------------------------------------------------

bool MarkAndMoveDown() {
  ToggleMark(Cursor);
  DrawMarkTotals();
  MoveDownInPage();
  return false;
}

bool MarkInPlace() {
  ToggleMark(Cursor);
  DrawMarkTotals();
  DrawFileEntry(Cursor, true);
  return false;
}

// With marks and without SHIFT every mark goes; otherwise every file's
// mark flips (with none marked: every file is marked).
bool ChangeAllMarks(bool shift) {
  if (MarkedCount != 0 && !shift)
    ClearAllMarks();
  else
    InvertAllMarks();
  DrawMarkTotals();
  DrawPage();
  return false;
}

bool HomeClr() { return ChangeAllMarks(ShiftHeld()); }
bool ShiftHomeClr() { return ChangeAllMarks(true); }

// --- Display ---------------------------------------------------------

bool SetColumns(int columns) {
  if (Columns() == columns) return false;
  Settings.MODE = static_cast<uint8_t>(columns);
  DrawPage();
  return false;
}

bool OneColumn() { return SetColumns(1); }
bool TwoColumns() { return SetColumns(2); }
bool ThreeColumns() { return SetColumns(3); }
bool FiveColumns() { return SetColumns(5); }

// G: names in lower case on or off; SHIFT+G: the kanji generator's
// half-width glyphs on or off.
bool ToggleNameDisplay() {
  if (ShiftHeld())
    KanjiRomGlyphs ^= 1;
  else
    Settings.CRT_KO ^= 1;
  RefreshPathAndFree();
  DrawPage();
  return false;
}

bool ChooseSortOrder() {
  int choice = ChooseFromMenu("[ ソート ]"_sj, SortMenu);
  if (choice == kMenuCancelled) return false;
  if (choice == kSortMenuDirectoriesFirst)
    Settings.SEL_DIR ^= 1;
  else
    Settings.SEL_SORT = static_cast<uint8_t>(choice);
  SortFileList(Settings.SEL_SORT);
  DrawPage();
  return false;
}

// --- Directories -----------------------------------------------------

bool ParentDirectory() {
  if (DirPartLength <= kRootLength) return false;
  int backslash = ParentBackslash();
  CursorOnComponent(backslash + 1);
  ListDirectoryPart(backslash + 1);
  return false;
}

bool RootDirectory() {
  if (DirPartLength <= kRootLength) return false;
  CursorOnComponent(kRootLength);
  ListDirectoryPart(kRootLength);
  return false;
}

// The directory name (with its backslash) appended to the directory part,
// then CurrentPattern; a path that would not fit is refused.
void EnterSubdirectory(const char* name) {
  size_t length = DirPartLength + std::strlen(name);
  if (length + std::strlen(CurrentPattern) >= kCurrentPathSize) {
    Beep();
    return;
  }
  std::strcpy(CurrentPath + DirPartLength, name);
  ListDirectoryPart(static_cast<int>(length));
}

// --- Outside programs and drives --------------------------------------

// After a program ran: the directory read again, with the cursor and the
// marks where they were.
bool AfterChild(bool ran) {
  if (ran) ReReadAfterChild();
  return false;
}

bool RunCommand() { return AfterChild(RunTypedCommandLine(kDirectoryScheme)); }

bool ViewCursorFile() {
  const FileEntry& entry = FileList[Cursor];
  if (IsDirectory(entry)) return false;
  return AfterChild(ViewFile(entry.name, kDirectoryScheme));
}

bool EditCursorFile() {
  const FileEntry& entry = FileList[Cursor];
  if (IsDirectory(entry)) return false;
  return AfterChild(EditFile(entry.name, kDirectoryScheme));
}

// L: the drive's current directory with CurrentPattern, the cursor on
// its first entry.
bool ChangeDrive() {
  char letter = ChooseDrive(CurrentPath[0]);
  if (letter == 0) {
    // A drive that was not ready took the message row, with the cursor
    // entry's size and date.
    if (FileList.count > 0) DrawFileEntry(Cursor, true);
    return false;
  }
  const char path[] = {letter, ':', '\0'};
  char spec[kCurrentPathSize];
  int length = MakePathSpec((std::string(path) + CurrentPattern).c_str(), spec);
  if (length <= 0) {
    ShowMessage(kDriveNotReady);
    Beep();
    return false;
  }
  std::strcpy(CurrentPath, spec);
  DirPartLength = static_cast<uint8_t>(length);
  CursorName[0] = '\0';
  ReReadList();
  return false;
}

bool Pack() {
  PackMarkedFiles();
  return false;
}

bool Unpack() {
  UnpackArchives(false);
  return false;
}

bool UnpackWithDirectories() {
  UnpackArchives(true);
  return false;
}

// Keypad '*', and SHIFT + ':' (':' alone does nothing).
bool MarkByPatternKey() {
  if (MarkByPattern(MarkMatchingFiles) == 0) {
    DrawMarkTotals();
    DrawPage();
  }
  return false;
}

bool ShiftColon() { return ShiftHeld() ? MarkByPatternKey() : false; }

bool ReturnKey() {
  const FileEntry& entry = FileList[Cursor];
  if (IsDirectory(entry)) {
    CursorName[0] = '\0';
    if (IsParentEntry(entry))
      ParentDirectory();
    else
      EnterSubdirectory(entry.name);
    return false;
  }
  if (HasLzhExtension(entry.name)) {
    if (OpenAsArchive(Cursor)) return true;
    Beep();
    return false;
  }
  return AfterChild(OpenByExtension(entry.name, kDirectoryScheme));
}

// F: the pattern for the listing. One with wildcards becomes
// CurrentPattern; a plain name is listed alone, CurrentPattern kept.
bool SetListPattern() {
  std::strcpy(InputBuffer, CurrentPattern);
  if (PromptInput("[ 検索ﾌｧｲﾙ名 ]"_sj, kPatternMaxText) != 0) return false;
  std::string path(CurrentPath, DirPartLength);
  path += InputBuffer[0] != '\0' ? InputBuffer : "*.*";
  char spec[kCurrentPathSize];
  int length = MakePathSpec(path.c_str(), spec);
  if (length <= 0) {
    Beep();
    return false;
  }
  std::strcpy(CurrentPath, spec);
  DirPartLength = static_cast<uint8_t>(length);
  const char* file_part = CurrentPath + length;
  if (FindFirstChar(file_part, '*') != 0 || FindFirstChar(file_part, '?') != 0)
    std::strcpy(CurrentPattern, file_part);
  CursorName[0] = '\0';
  ReReadList();
  return false;
}

bool Tree() {
  ShowDirectoryTree();
  return false;
}

// --- File operations -------------------------------------------------

bool CopyKey() {
  CopyMarkedFiles(Cursor);
  return false;
}

bool MoveKey() {
  MoveMarkedFiles(Cursor);
  return false;
}

bool RemoveDirectoryKey() {
  RemoveCursorDirectory(Cursor);
  return false;
}

// D, and with SHIFT the removal of the cursor directory.
bool DeleteKey() {
  if (ShiftHeld()) return RemoveDirectoryKey();
  DeleteMarkedFiles(Cursor);
  return false;
}

bool MakeDirectoryKey() {
  MakeDirectory();
  return false;
}

bool RenameKey() {
  RenameEntry(Cursor);
  return false;
}

// --- Comments --------------------------------------------------------

bool EditCursorComment() {
  EditComment(Cursor);
  return false;
}

// --- Archives and leaving --------------------------------------------

bool OpenCursorAsArchive() {
  if (IsDirectory(FileList[Cursor])) return false;
  if (OpenAsArchive(Cursor)) return true;
  Beep();
  return false;
}

bool Quit() {
  BrowserOutcome = 1;
  DrawTitleHeader(Full, kDirectoryScheme);
  return true;
}

bool AskToQuit() {
  if (Settings.QQUIT || ChooseFromMenu(QuitQuestion(), YesNoMenu) == 0)
    return Quit();
  return false;
}

// --- The key table ---------------------------------------------------

constexpr uint8_t F(int n) { return kScanF1 + n - 1; }
constexpr uint8_t ShiftF(int n) { return kScanShiftF1 + n - 1; }
constexpr uint8_t Digit(int n) { return kScan1 + n - 1; }

struct BrowserKey {
  uint8_t scan;
  Action action;
  bool when_empty;  // also acts while the list is empty
};

const BrowserKey kBrowserKeys[] = {
    {kScanUp, CursorUp, false},
    {kScanDown, CursorDown, false},
    {kScanLeft, CursorLeft, false},
    {kScanRight, CursorRight, false},
    {kScanRollUp, NextPage, false},
    {kScanRollDown, PreviousPage, false},
    {kScanComma, FirstEntry, false},
    {kScanPeriod, LastEntry, false},
    {kScanSpace, MarkAndMoveDown, false},
    {kScanTab, MarkInPlace, false},
    {kScanHomeClr, HomeClr, false},
    {kScanShiftHomeClr, ShiftHomeClr, false},
    {kScanColon, ShiftColon, false},
    {kScanPadStar, MarkByPatternKey, false},
    {Digit(1), OneColumn, false},
    {kScanSlash, OneColumn, false},
    {kScanPadSlash, OneColumn, false},
    {kScanPad1, OneColumn, false},
    {Digit(2), TwoColumns, false},
    {kScanPad2, TwoColumns, false},
    {Digit(3), ThreeColumns, false},
    {kScanPad3, ThreeColumns, false},
    {Digit(5), FiveColumns, false},
    {kScanPad5, FiveColumns, false},
    {kScanG, ToggleNameDisplay, false},
    {kScanReturn, ReturnKey, false},
    {kScanBs, ParentDirectory, true},
    {kScanYen, RootDirectory, true},
    {kScanL, ChangeDrive, true},
    {F(1), ChangeDrive, true},
    {kScanP, Pack, false},
    {F(2), Pack, false},
    {kScanU, Unpack, false},
    {F(3), Unpack, false},
    {kScanX, UnpackWithDirectories, false},
    {ShiftF(3), UnpackWithDirectories, false},
    {kScanC, CopyKey, false},
    {F(4), CopyKey, false},
    {kScanM, MoveKey, false},
    {ShiftF(4), MoveKey, false},
    {kScanD, DeleteKey, false},  // SHIFT: remove a directory tree
    {F(5), DeleteKey, false},
    {ShiftF(5), RemoveDirectoryKey, false},
    {kScanK, MakeDirectoryKey, true},
    {ShiftF(6), MakeDirectoryKey, true},
    {kScanR, RenameKey, false},
    {F(6), RenameKey, false},
    {kScanF, SetListPattern, true},
    {F(7), SetListPattern, true},
    {kScanT, Tree, true},
    {F(8), Tree, true},
    {kScanV, ViewCursorFile, false},
    {F(9), ViewCursorFile, false},
    {kScanE, EditCursorFile, false},
    {ShiftF(9), EditCursorFile, false},
    {kScanH, RunCommand, true},
    {ShiftF(8), RunCommand, true},
    {kScanS, ChooseSortOrder, false},
    {ShiftF(7), ChooseSortOrder, false},
    {kScanI, EditCursorComment, false},
    {ShiftF(10), EditCursorComment, false},
    {kScanJ, OpenCursorAsArchive, false},
    {ShiftF(1), OpenCursorAsArchive, false},
    {kScanQ, Quit, true},
    {F(10), Quit, true},
    {kScanEsc, AskToQuit, true},
};

const BrowserKey* FindKey(uint8_t scan) {
  for (const BrowserKey& key : kBrowserKeys)
    if (key.scan == scan) return &key;
  return nullptr;
}

void KeyLoop() {
  for (;;) {
    const BrowserKey* key = FindKey(KeyScan(WaitKey()));
    if (key == nullptr) continue;
    if (FileList.count == 0 && !key->when_empty) continue;
    if (key->action()) return;
  }
}

}  // namespace

void RunDirectoryBrowser(const char* path, int returning) {
  ListRows = ScreenLastRow - kFirstListRow;
  ScreenRedrawScope on_resize(RedrawBrowser);
  bool listed;
  if (returning) {
    listed = ListAgainAfterArchive();
  } else {
    CursorName[0] = '\0';
    listed = ListStartPath(path);
  }
  if (listed) KeyLoop();
  SaveEditedComments();
  ReleaseListBlock();
}

}  // namespace zav
