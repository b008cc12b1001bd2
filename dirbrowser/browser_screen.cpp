#include "dirbrowser/browser_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "archive/stamp_text.h"
#include "console/number_text.h"
#include "console/text_screen.h"
#include "dialogs/header.h"
#include "dialogs/key_guide.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/name_text.h"
#include "dirbrowser/real_name.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {

int ListRows = 17;
int Cursor = 0;

namespace {

constexpr int kCountLineRow = 5;
constexpr int kCountColumn = 5;
constexpr const char* kCutCount = " Files (more not listed)";
constexpr int kHostNameEnd = 51;  // the host name field ends before it
constexpr int kPageColumn = 53;
constexpr int kSortColumn = 70;
constexpr int kInfoRow = 3;
constexpr int kInfoSizeColumn = 54;
constexpr int kInfoDateColumn = 63;
constexpr uint8_t kPlain = 0xE1;
constexpr uint8_t kUnmarkedColour = 0x01;
constexpr int kBrowserGuide = 1;
constexpr int kIdlePrompt = 10;  // "どの ファイル を処理しますか？"

constexpr int kNameWidth = 13;
constexpr int kBaseWidth = 8;
constexpr int kExtensionWidth = 5;
constexpr int kSizeWidth = 8;
constexpr int kDateWidth = 15;
constexpr int kDateWithSecondsWidth = 18;
constexpr int kCommentGap = 4;
constexpr int kCommentWidth = 33;

int ColumnWidth() {
  switch (Columns()) {
    case 1:
      return 80;
    case 3:
      return 28;
    case 5:
      return 16;
    default:
      return 40;
  }
}

uint8_t NameColour(const FileEntry& entry) {
  if (entry.attrib & dos::kAttrReadOnly) return Settings.COLOR_10;
  return IsDirectory(entry) ? Settings.COLOR_08 : Settings.COLOR_09;
}

// The name in 13 columns: the part before the first '.' in 8, the rest
// (extension, and a directory's backslash) in 5; a name without '.' in 13;
// the parent as " 親 ﾃﾞｨﾚｸﾄﾘ".
void PutNameField(const FileEntry& entry) {
  if (IsParentEntry(entry)) {
    PutField(" 親 ﾃﾞｨﾚｸﾄﾘ"_sj, kNameWidth);
    return;
  }
  char name[kEntryNameSize];
  std::memcpy(name, entry.name, sizeof name);
  if (Settings.CRT_KO) LowerCaseName(name);
  int dot = FindFirstChar(name, '.');
  if (dot == 0) {
    PutField(name, kNameWidth);
    return;
  }
  char extension[kEntryNameSize];
  std::strcpy(extension, name + dot - 1);
  name[dot - 1] = '\0';
  PutField(name, kBaseWidth);
  PutField(extension, kExtensionWidth);
}

void PutSizeField(const FileEntry& entry) {
  if (IsDirectory(entry)) {
    PutField(Settings.CRT_KO ? "   <dir>" : "   <DIR>", kSizeWidth);
    return;
  }
  // Sizes of more than eight digits are shown in kilobytes ("4194303K").
  PutText(RightAligned(FormatSizeToFit(EntrySize(entry), kSizeWidth),
                       kSizeWidth));
}

// " yy-mm-dd hh:mm", and ":ss" after it when `seconds`.
void PutDateField(const FileEntry& entry, bool seconds) {
  FormatDosStamp(entry.time, entry.date);
  char text[kStampTextSize];
  std::memcpy(text, StampText, sizeof text);
  ShowYearField(text + 1);
  if (seconds) text[kStampSecondsColon] = ':';
  PutField(text, seconds ? kDateWithSecondsWidth : kDateWidth);
}

void PutNumber(uint32_t value) {
  FormatNumber(value);
  PutText(NumberText);
}

// " Page : n/m" from column 53, or further left when n/m is too long to end
// before "Sort" with a blank between (1,000 pages and more).
void DrawPageLine() {
  char pages[24];
  std::snprintf(pages, sizeof pages, " Page : %d/%d", PageOf(Cursor) + 1,
                PageCount());
  int column = std::min<int>(kPageColumn, kSortColumn - 1 - std::strlen(pages));
  MoveTextCursor(column, kCountLineRow, kPlain);
  ClearScreen(kClearToContentEnd);
  PutText(pages);
  char sort[] = "Sort :  ";
  char letter = "nesdp"[Settings.SEL_SORT < 5 ? Settings.SEL_SORT : 4];
  sort[sizeof sort - 2] = Settings.SEL_DIR ? letter - ('a' - 'A') : letter;
  MoveTextCursor(kSortColumn, kCountLineRow);
  PutText(sort);
}

// The entry count, and a word when the read stopped with entries left.
void DrawCountLine() {
  MoveTextCursor(kCountColumn, kCountLineRow, kPlain);
  PutNumber(FileList.count);
  PutText(ListCut ? kCutCount : " Files");
}

// Between the count and the page field: the host name of the cursor entry
// when the list shows an alias in its place (cut, with '~', when it does
// not fit).
void DrawHostNameField(const FileEntry& entry) {
  int from = kCountColumn + FormatNumber(FileList.count) +
             static_cast<int>(std::strlen(ListCut ? kCutCount : " Files")) + 2;
  int width = kHostNameEnd - from;
  std::string name = AliasedHostName(entry);
  if (static_cast<int>(name.size()) > width) {
    name.resize(FitWithoutSplitting(name.data(), name.size(), width - 1));
    name += '~';
  }
  MoveTextCursor(from, kCountLineRow, kPlain);
  PutField(name.c_str(), width);
}

}  // namespace

// A program file patched by hand may hold another MODE: it lists as mode 2.
int Columns() {
  uint8_t mode = Settings.MODE;
  return mode == 1 || mode == 2 || mode == 3 || mode == 5 ? mode : 2;
}
int PageSize() { return ListRows * Columns(); }
int PageOf(int index) { return index / PageSize(); }
int FirstOfPage() { return PageOf(Cursor) * PageSize(); }
int LastOfPage() {
  int last = FirstOfPage() + PageSize() - 1;
  return last < FileList.count - 1 ? last : FileList.count - 1;
}
int PageCount() { return (FileList.count + PageSize() - 1) / PageSize(); }

void DrawFileEntry(int index, bool highlighted) {
  const FileEntry& entry = FileList[index];
  const int columns = Columns();
  MoveTextCursor(1 + ColumnWidth() * ((index % PageSize()) / ListRows),
                 kFirstListRow + index % ListRows);
  if (IsMarked(entry)) {
    TextCursor.attribute = Settings.COLOR_07;
    PutField(Settings.SEL_MK, 1);
  } else {
    TextCursor.attribute = kUnmarkedColour;
    PutField(Settings.unmarked_mark, 1);
  }
  const uint8_t colour = NameColour(entry);
  TextCursor.attribute = highlighted ? colour ^ Settings.COLOR_11 : colour;
  PutNameField(entry);
  if (columns <= 3) PutSizeField(entry);
  if (columns <= 2) PutDateField(entry, columns == 1);
  if (columns == 1) {
    PutField("", kCommentGap);
    PutField(entry.comment, kCommentWidth);
  }
  if (index != Cursor) return;
  MoveTextCursor(kInfoSizeColumn, kInfoRow, colour);
  PutSizeField(entry);
  MoveTextCursor(kInfoDateColumn, kInfoRow);
  PutDateField(entry, false);
  DrawHostNameField(entry);
}

void DrawPage() {
  DrawPageLine();
  for (int i = FirstOfPage(), last = LastOfPage(); i <= last; ++i)
    DrawFileEntry(i, i == Cursor);
}

void ShowCursorMove(int previous) {
  if (PageOf(previous) != PageOf(Cursor)) {
    DrawPage();
    return;
  }
  DrawFileEntry(previous, false);
  DrawFileEntry(Cursor, true);
}

void DrawMarkTotals() {
  DrawStatusRow(MarkedCount, MarkedBytes, 0,
                HeaderLabelColour(kDirectoryScheme));
}

void FullRedraw() {
  ListRows = ScreenLastRow - kFirstListRow;
  ShowMessage(kIdlePrompt);
  ShowKeyGuide(kBrowserGuide);
  DrawMarkTotals();
  DrawCountLine();
  if (FileList.count > 0) DrawPage();
}

}  // namespace zav
