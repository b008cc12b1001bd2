// The tree screen: opening, drawing, the key table and the commands it
// carries out itself (packing and renaming call their own concepts').
#include "tree/tree_screen.h"

#include <cstring>
#include <string>

#include "console/beep.h"
#include "console/box_chars.h"
#include "console/idle_file_list.h"
#include "console/kanji_text.h"
#include "console/keys.h"
#include "console/screen_control.h"
#include "console/screen_resize.h"
#include "console/text_screen.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/key_guide.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/delete_files.h"
#include "dirbrowser/entry_name.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/path_spec.h"
#include "dirbrowser/rename_entry.h"
#include "outside/drive_selector.h"
#include "outside/pack.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"
#include "tree/remove_tree.h"
#include "tree/tree_file.h"
#include "tree/tree_lines.h"
#include "tree/tree_scan.h"
#include "tree/tree_table.h"

namespace zav {
namespace {

using namespace pc98;

constexpr int kFailed = 5;    // " 処理は、失敗しました｡ "
constexpr int kNoMemory = 7;  // " 作業用メモリが足りないヨ｡ "
constexpr int kPickDirectory = 11;  // "どの ディレクトリ にしますか？"
constexpr int kBrowseGuide = 5;
constexpr int kChooseGuide = 6;

constexpr int kPathRow = 5;
constexpr int kFirstTreeRow = 6;
constexpr int kTreeColumn = 2;
constexpr int kTreeWidth = 46;
constexpr int kDrawnBytes = 50;  // of a drawing line
constexpr size_t kRootLength = 3;  // "A:\"
constexpr int kPathColumn = 7;
constexpr int kPathWidth = 41;
constexpr int kBoxColumn = 48;
constexpr int kBoxInside = 28;
constexpr uint8_t kReverse = 0x04;

constexpr int kBoxEdgeDashes = 14;

// Geometry for the rows of the moment: L = ScreenLastRow.
int TreeRows() { return ScreenLastRow - kFirstTreeRow; }  // L - 6
int CentreOffset() { return (ScreenLastRow - 7) / 2; }
int BoxBottomRow() { return ScreenLastRow - 1; }

// The open screen. It owns its two blocks, TreeTable and TreeLines, from
// loading to closing.
struct TreeView {
  int mode = Browse;
  char drive = 'A';
  uint8_t box_colour = 0;
  int cursor = 0;
  int top = 0;
  int result = -1;  // -1 while the screen is open
  char saved_path[kCurrentPathSize] = {};
  uint8_t saved_dir_length = 0;
  int saved_message = 0;
};
TreeView view;

int Last() { return TreeTable.last; }

// --- Drawing ---------------------------------------------------------

void DrawBoxEdge(int row, const char* left, const char* right) {
  MoveTextCursor(kBoxColumn, row, view.box_colour);
  PutText(left);
  for (int i = 0; i < kBoxEdgeDashes; ++i) PutText(kBoxDashedLine);
  PutText(right);
}

void DrawBoxEdges() {
  DrawBoxEdge(kPathRow, kBoxUpperLeft, kBoxUpperRight);
  DrawBoxEdge(BoxBottomRow(), kBoxLowerLeft, kBoxLowerRight);
}

uint8_t RowColour(int entry) {
  if (entry != view.cursor) return Settings.COLOR_14;
  return (entry == TreeCurrent ? Settings.COLOR_16 : Settings.COLOR_15) |
         kReverse;
}

// Row 5, the listing restarted for the cursor's directory, the tree rows
// and the box's sides (which clear the names listed before).
void Draw() {
  const char* path = TreeLines[view.cursor].path;
  MoveTextCursor(kTreeColumn, kPathRow, Settings.COLOR_12);
  PutText("Tree=");
  MoveTextCursor(kPathColumn, kPathRow, Settings.COLOR_13);
  PutField(path, kPathWidth);
  std::strcpy(InputBuffer, path);
  std::strcat(InputBuffer, "*.*");
  IdleListState = 0;
  for (int row = kFirstTreeRow; row <= BoxBottomRow(); ++row) {
    int entry = view.top + row - kFirstTreeRow;
    char drawn[kDrawnBytes + 1] = "";
    if (entry <= Last()) {
      CopyWithoutSplitting(drawn, TreeLines[entry].drawing, kDrawnBytes);
      MoveTextCursor(kTreeColumn, row, RowColour(entry));
    } else {
      MoveTextCursor(kTreeColumn, row, Settings.COLOR_14);
    }
    PutField(drawn, kTreeWidth);
    if (row < BoxBottomRow()) {
      MoveTextCursor(kBoxColumn, row, view.box_colour);
      PutText(kBoxDashedSide);
      PutField("", kBoxInside);
      PutText(kBoxDashedSide);
    }
  }
}

// The top row put so that the cursor stands CentreOffset() rows below it.
void CentreCursor() {
  view.top = view.cursor - CentreOffset();
  if (view.top < 0) view.top = 0;
}

// The header scheme of the caller, known by its label colour.
int CallerScheme() {
  return view.mode == Choose && view.box_colour == Settings.COLOR_03 &&
                 view.box_colour != Settings.COLOR_01
             ? kArchiveScheme
             : kDirectoryScheme;
}

// The whole screen again, for the rows of the moment (after a resize).
void RedrawTreeScreen() {
  DrawTitleHeader(Full, CallerScheme());
  ShowMessage(LastMessage);
  if (TreeWalkStopped) ShowTreeWalkStopped();
  ShowKeyGuide(view.mode == Browse ? kBrowseGuide : kChooseGuide);
  if (TreeLines == nullptr) return;
  DrawBoxEdges();
  if (view.cursor >= view.top + TreeRows())
    view.top = view.cursor - (TreeRows() - 1);
  Draw();
  IdleFileList();
}

// --- Opening, reloading and closing ------------------------------------

void FreeBlocks() {
  ReleaseTreeLines();
  ReleaseTreeTable();
}

void Close(int result) {
  FreeBlocks();
  MoveTextCursor(kTreeColumn, kPathRow);
  ClearScreen(kClearToContentEnd);
  ShowMessage(view.saved_message);
  view.result = result;
}

// CurrentPath = the drive's current directory with "*.*", and the header's
// path and free space for it. False, with nothing changed, when the drive
// does not answer.
bool ShowDriveInHeader(char drive) {
  char spec[kCurrentPathSize];
  const char drive_path[] = {drive, ':', '*', '.', '*', '\0'};
  int length = MakePathSpec(drive_path, spec);
  if (length <= 0) return false;
  std::strcpy(CurrentPath, spec);
  DirPartLength = static_cast<uint8_t>(length);
  RefreshPathAndFree();
  return true;
}

void RestorePath() {
  std::strcpy(CurrentPath, view.saved_path);
  DirPartLength = view.saved_dir_length;
  RefreshPathAndFree();
}

void OutOfMemory() {
  RestorePath();
  ShowMessage(kNoMemory);
  WaitAnyKeyPopup();
  Close(1);
}

// Opening once the screen is cleared (and at every reload): the table, the
// display lines, the tree file rewritten after a rescan, the box, the
// cursor (`kept`, or TreeCurrent when -1) and the drawing.
void Load(int kept) {
  if (AllocateTreeTable() == 0) {
    OutOfMemory();
    return;
  }
  TreeTable.last = LoadTree(view.drive, TreeTable.entries, TreeTable.capacity);
  ShrinkTreeTable();
  if (view.mode == Choose) {
    ShowMessage(view.saved_message);
    if (TreeWalkStopped) ShowTreeWalkStopped();
  }
  if (!AllocateTreeLines()) {
    OutOfMemory();
    return;
  }
  BuildTreeLines();
  // A walk stopped half way is not the drive's tree: the old file stays,
  // and so does the request.
  if (TreeRescanRequested && !TreeWalkStopped) {
    WriteTreeFile(IfPresent);
    TreeRescanRequested = 0;
  }
  DrawBoxEdges();
  view.cursor = kept < 0 ? TreeCurrent : (kept > Last() ? Last() : kept);
  CentreCursor();
  Draw();
}

void Reload(int kept) {
  FreeBlocks();
  Load(kept);
}

void RescanAndReload() {
  TreeRescanRequested = 1;
  Reload(view.cursor);
}

// A make, remove or rename that failed: the tree stays as it was.
void ReportFailure() {
  ShowMessage(kFailed);
  WaitAnyKeyPopup();
  ShowMessage(kPickDirectory);
  Beep();
}

// --- Commands ----------------------------------------------------------

using Action = void (*)();

void LeaveWithEsc() {
  RestorePath();
  Close(1);
}

void ChooseEntry() {
  if (view.mode == Choose) RestorePath();
  std::strcpy(InputBuffer, TreeLines[view.cursor].path);
  // The drive letter, lower-cased with the rest under CRT_KO, is upper
  // case again.
  if (InputBuffer[0] >= 'a' && InputBuffer[0] <= 'z') InputBuffer[0] -= 0x20;
  Close(0);
}

// L: the tree of another drive, its current directory in the header.
void ChangeDrive() {
  char letter = ChooseDrive(CurrentPath[0]);
  if (letter == 0 || !ShowDriveInHeader(letter)) return Beep();
  view.drive = letter;
  Reload(-1);
}

void BackToListed() {
  view.cursor = TreeCurrent;
  CentreCursor();
  Draw();
}

void MoveTo(int entry) {
  view.cursor = entry;
  if (view.cursor < view.top) view.top = view.cursor;
  if (view.cursor >= view.top + TreeRows())
    view.top = view.cursor - (TreeRows() - 1);
  Draw();
}

void CursorUp() {
  if (view.cursor == 0) return Beep();
  MoveTo(ShiftHeld() ? 0 : view.cursor - 1);
}

void CursorDown() {
  if (view.cursor == Last()) return Beep();
  MoveTo(ShiftHeld() ? Last() : view.cursor + 1);
}

void HalfPageUp() {
  if (view.cursor == 0) return Beep();
  int entry = view.cursor - TreeRows() / 2;
  MoveTo(entry < 0 ? 0 : entry);
}

void HalfPageDown() {
  if (view.cursor == Last()) return Beep();
  int entry = view.cursor + TreeRows() / 2;
  MoveTo(entry > Last() ? Last() : entry);
}

// SHIFT with a letter: from the last entry to the root, otherwise to the
// next entry whose name begins with the letter, or to the last entry.
void JumpToLetter(char letter) {
  if (view.cursor == Last()) {
    view.cursor = 0;
  } else {
    int entry = view.cursor + 1;
    while (entry < Last() && TreeTable[entry].name[0] != letter) ++entry;
    view.cursor = entry;
  }
  CentreCursor();
  Draw();
}

// The cursor entry's path without its final backslash, in upper case.
std::string CursorDirectory() {
  std::string path = TreeLines[view.cursor].path;
  path.pop_back();
  UpperCaseAscii(path.data());
  return path;
}

void RemoveDirectory() {
  if (!ConfirmDeletion()) return Beep();
  if (RemoveDirectoryTree(CursorDirectory().c_str()) != 0) {
    ReportFailure();
    return;
  }
  RescanAndReload();
}

// R: the cursor directory renamed in its parent, which is made the current
// directory for it (its drive the current drive) and left again for the
// listed one.
void RenameDirectory() {
  std::string path = CursorDirectory();
  size_t parent = static_cast<size_t>(FindLastChar(path.c_str(), '\\'));
  std::string name = path.substr(parent) + "\\";
  path.resize(parent == kRootLength ? parent : parent - 1);
  char entry[kEntryNameSize];
  int answer = kRenameRefused;
  if (name.size() < sizeof entry &&
      dos::SetCurrentDrive(path[0] - 'A') >= 0 &&
      dos::ChangeDirectory(path.c_str()) == 0) {
    std::strcpy(entry, name.c_str());
    answer = RenameByFcb(dos::kAttrDirectory, entry);
  }
  EnterListedDirectory();
  if (answer == kRenamed) return RescanAndReload();
  if (answer == kRenameCancelled) return Beep();
  ReportFailure();
}

// K: a directory of the name typed in the cursor's directory; a name that
// would lead elsewhere or be hidden (IsPlainEntryName) fails.
void MakeDirectory() {
  InputBuffer[0] = '\0';
  if (PromptInput("[ ﾃﾞｨﾚｸﾄﾘ名 ]"_sj, 12) != 0) {
    Beep();
  } else {
    std::string path = std::string(TreeLines[view.cursor].path) + InputBuffer;
    if (IsPlainEntryName(InputBuffer) && dos::MakeDirectory(path.c_str()) == 0)
      return RescanAndReload();
    ReportFailure();
  }
  Draw();  // the listing's pattern, which the prompt took, back
}

// P: every file below the cursor's directory into an archive.
void PackDirectory() {
  std::strcpy(InputBuffer, TreeLines[view.cursor].path);
  std::strcat(InputBuffer, "*.*");
  if (PackWholeDirectory() != 0) {
    ShowMessage(kPickDirectory);
    Beep();
  } else {
    DrawTitleHeader(Full, kDirectoryScheme);
    ShowMessage(kPickDirectory);
    DrawBoxEdges();
  }
  Draw();
}

void WriteTree() {
  WriteTreeFile(Always);
  Draw();
}

void ReadAgain() { RescanAndReload(); }

// --- The key table -----------------------------------------------------

constexpr uint8_t F(int n) { return kScanF1 + n - 1; }
constexpr uint8_t ShiftF(int n) { return kScanShiftF1 + n - 1; }

enum Where : uint8_t {
  kBothModes = 0,
  kBrowseOnly = 1,  // beeps in Choose
  kNotOnRoot = 2,   // beeps with the cursor on the root
};

struct TreeKey {
  uint8_t scan;
  Action action;
  uint8_t where;
};

const TreeKey kTreeKeys[] = {
    {kScanEsc, LeaveWithEsc, kBothModes},
    {kScanReturn, ChooseEntry, kBothModes},
    {kScanSlash, BackToListed, kBothModes},
    {kScanPadSlash, BackToListed, kBothModes},
    {kScanUp, CursorUp, kBothModes},
    {kScanDown, CursorDown, kBothModes},
    {kScanRollDown, HalfPageUp, kBothModes},
    {kScanLeft, HalfPageUp, kBothModes},
    {kScanRollUp, HalfPageDown, kBothModes},
    {kScanRight, HalfPageDown, kBothModes},
    {kScanL, ChangeDrive, kBothModes},
    {F(1), ChangeDrive, kBothModes},
    {ShiftF(1), ChangeDrive, kBothModes},
    {kScanP, PackDirectory, kBrowseOnly},
    {F(2), PackDirectory, kBrowseOnly},
    {ShiftF(2), PackDirectory, kBrowseOnly},
    {kScanR, RenameDirectory, kBrowseOnly | kNotOnRoot},
    {F(3), RenameDirectory, kBrowseOnly | kNotOnRoot},
    {ShiftF(3), RenameDirectory, kBrowseOnly | kNotOnRoot},
    {kScanD, RemoveDirectory, kBrowseOnly | kNotOnRoot},
    {F(5), RemoveDirectory, kBrowseOnly | kNotOnRoot},
    {ShiftF(5), RemoveDirectory, kBrowseOnly | kNotOnRoot},
    {kScanK, MakeDirectory, kBothModes},
    {F(6), MakeDirectory, kBothModes},
    {ShiftF(6), MakeDirectory, kBothModes},
    {kScanW, WriteTree, kBothModes},
    {F(9), WriteTree, kBothModes},
    {ShiftF(9), WriteTree, kBothModes},
    {kScanG, ReadAgain, kBothModes},
    {F(10), ReadAgain, kBothModes},
    {ShiftF(10), ReadAgain, kBothModes},
};

const TreeKey* FindKey(uint8_t scan) {
  for (const TreeKey& key : kTreeKeys)
    if (key.scan == scan) return &key;
  return nullptr;
}

bool Allowed(const TreeKey& key) {
  if ((key.where & kBrowseOnly) && view.mode != Browse) return false;
  return !(key.where & kNotOnRoot) || view.cursor != 0;
}

void KeyLoop() {
  while (view.result < 0) {
    IdleFileList();
    KeyStroke key = ReadKey();
    if (ShiftHeld() && LastKeyChar >= 'A' && LastKeyChar <= 'Z') {
      JumpToLetter(static_cast<char>(LastKeyChar));
      continue;
    }
    const TreeKey* found = FindKey(KeyScan(key));
    if (found == nullptr || !Allowed(*found)) {
      Beep();
      continue;
    }
    found->action();
  }
}

}  // namespace

int TreeScreen(int mode, char drive, uint8_t box_colour) {
  view = TreeView();
  view.mode = mode;
  view.drive = drive;
  view.box_colour = box_colour;
  std::strcpy(view.saved_path, CurrentPath);
  view.saved_dir_length = DirPartLength;
  view.saved_message = LastMessage;
  MoveTextCursor(kTreeColumn, kPathRow);
  ClearScreen(kClearToContentEnd);
  ShowKeyGuide(mode == Browse ? kBrowseGuide : kChooseGuide);
  if (mode == Choose && !ShowDriveInHeader(drive)) RefreshPathAndFree();
  ScreenRedrawScope on_resize(RedrawTreeScreen);
  Load(-1);
  KeyLoop();
  return view.result;
}

}  // namespace zav
