#include "archive/archive_screen.h"

#include <cstring>

#include "archive/archive_list.h"
#include "archive/directory_view.h"
#include "archive/sort_archive_list.h"
#include "archive/stamp_text.h"
#include "console/kanji_text.h"
#include "console/number_text.h"
#include "console/text_screen.h"
#include "dialogs/header.h"
#include "dirbrowser/file_list.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {

uint32_t PageEnd = kPageEndInvalid;
uint8_t IndicatorColumn = 10;

namespace {

constexpr int kUnderline = 0x08;
constexpr char kFrameLine = 0x0F;
constexpr int kPathColumn = 3;
constexpr int kPathWidth = 38;
constexpr int kPathTail = 35;
constexpr int kSizeColumn = 43;
constexpr int kInfoColumn = 57;
constexpr int kCaptionColumn = 45;

void DrawPositionIndicator() {
  MoveTextCursor(IndicatorColumn, 2, Settings.COLOR_03);
  char line[2] = {kFrameLine, '\0'};
  PutText(line);
  if (ArchiveList.shown <= 1) return;
  IndicatorColumn = static_cast<uint8_t>(
      2 + uint64_t{ArchiveList.cursor} * 75 / (ArchiveList.shown - 1));
  char letter[2] = {"nesdp"[ArchiveSortKey - 1], '\0'};
  if (Settings.LZH_DIR) letter[0] -= 'a' - 'A';
  MoveTextCursor(IndicatorColumn, 2, Settings.COLOR_21);
  PutText(letter);
}

// The path as row 3 shows it: whole when shorter than 35 bytes, otherwise
// "..." and its last 35 (a second byte left at the cut shows as a blank).
void ShownPath(const char* path, char out[kPathWidth + 1]) {
  size_t length = std::strlen(path);
  if (length < kPathTail) {
    std::strcpy(out, path);
  } else {
    size_t from = length - kPathTail;
    size_t at = 0;
    while (at < from) at += CharLength(path + at);
    std::strcpy(out, "...");
    std::strcpy(out + 3, path + from);
    if (at > from) out[3] = ' ';
  }
  if (Settings.CRT_KO) LowerCaseAscii(out);
}

}  // namespace

void DrawArchiveHeader() {
  MoveTextCursor(2, 3, Settings.COLOR_05);
  PutField("", 76);
  MoveTextCursor(50, 3);
  PutText(" Bytes");

  MoveTextCursor(1, 6, Settings.COLOR_05);
  PutText("《"_sj);
  TextCursor.attribute = Settings.COLOR_05 | kUnderline;
  char name[kCurrentPathSize];
  std::strcpy(name, CurrentPath + DirPartLength);
  if (Settings.CRT_KO) LowerCaseAscii(name);
  PutText("  ");
  PutText(name);
  PutText("  ");
  TextCursor.attribute = Settings.COLOR_05;
  PutText("》  "_sj);
  FormatNumber(ArchiveList.shown);
  PutText(NumberText);
  if (ArchiveList.shown != ArchiveList.count) {
    PutText("/");
    FormatNumber(ArchiveList.count);
    PutText(NumberText);
  }
  PutText(" Files");
  ClearScreen(kClearToRowEnd);
  MoveTextCursor(kCaptionColumn, 6);
  PutText(Settings.PK_DISP ? "Comment" : "  Original  Packed Date     Time ");
}

void DrawMemberInfo() {
  DrawPositionIndicator();
  const ArchiveEntry& member = ArchiveList[ArchiveList.cursor];
  char path[kPathWidth + 1];
  ShownPath(member.path, path);
  MoveTextCursor(kPathColumn, 3, Settings.COLOR_05);
  PutField(path, kPathWidth);
  MoveTextCursor(kSizeColumn, 3);
  PutText(RightAligned(FormatSizeToFit(member.originalSize, 8), 7));
  // An 8-digit size runs on by a cell: the field up to the ratio clears
  // what a longer text left there.
  PutField(" Bytes", kInfoColumn - TextCursor.column);
  char info[kInfoTextSize];
  std::strcpy(info, member.infoText);
  ShowYearField(info + kRatioLength);
  MoveTextCursor(kInfoColumn, 3);
  PutText(info);
}

void DrawMemberTotals() {
  DrawStatusRow(MarkedCount, MarkedBytes, MarkedPackedBytes,
                Settings.COLOR_03);
}

void ShowArchivePage() {
  ArchiveEntry& member = ArchiveList[ArchiveList.cursor];
  member.flags |= kMemberCursor;
  do {
    if (ArchiveList.cursor < ArchiveList.top) ArchiveList.top = ArchiveList.cursor;
    if (ArchiveList.cursor >= PageEnd) ++ArchiveList.top;
    PageEnd = ArchiveList.top + DrawArchivePage(ArchiveList.top);
  } while (ArchiveList.cursor >= PageEnd);
  member.flags &= ~kMemberCursor;
}

}  // namespace zav
