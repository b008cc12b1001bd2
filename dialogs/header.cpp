#include "dialogs/header.h"

#include <cstring>

#include "console/box_chars.h"
#include "console/kanji_text.h"
#include "console/number_text.h"
#include "console/text_screen.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr int kPathColumn = 17;
constexpr int kPathWidth = 40;
constexpr int kFreeColumn = 64;
constexpr int kFreeWidth = 14;

uint8_t TitleColour(int scheme) {
  return scheme == kArchiveScheme ? Settings.COLOR_04 : Settings.COLOR_02;
}

// The path as the header shows it: its last 40 bytes (a trail byte left at
// the cut shows as a space), lower-cased when CRT_KO is on.
void DisplayedPath(char out[kPathWidth + 1]) {
  size_t length = std::strlen(CurrentPath);
  size_t from = 0;
  if (length > kPathWidth) {
    from = length - kPathWidth;
    size_t at = 0;
    while (at < from) at += CharLength(CurrentPath + at);
    std::memcpy(out, CurrentPath + from, kPathWidth + 1);
    if (at > from) out[0] = ' ';  // the cut split a double-byte character
  } else {
    std::memcpy(out, CurrentPath, length + 1);
  }
  if (Settings.CRT_KO) LowerCaseAscii(out);
}

void HalfLines(int count) {
  char line[80];
  std::memset(line, kHalfLine, count);
  line[count] = '\0';
  PutText(line);
}

// A frame row: left glyph at column 0, then either the half-width line in
// columns 2-77 or nothing, and the right glyph at column 78.
void FrameRow(int row, const char* left, const char* right, bool line) {
  MoveTextCursor(0, row);
  PutText(left);
  if (line) HalfLines(76);
  MoveTextCursor(78, row);
  PutText(right);
}

void PutFreeSpace() {
  int length = FreeBytesText(CurrentPath[0]);
  MoveTextCursor(kFreeColumn, 1, Settings.COLOR_05);
  PutText(RightAligned(length, kFreeWidth));
}

}  // namespace

uint8_t HeaderLabelColour(int scheme) {
  return scheme == kArchiveScheme ? Settings.COLOR_03 : Settings.COLOR_01;
}

int FormatWithCommas(uint32_t value) {
  return GroupThousands(FormatNumber(value));
}

// The free bytes in full, where MS-DOS's three counts multiply to at most
// 4,294,967,295: a drive of today has more free than that.
int FreeBytesText(char drive_letter) {
  dos::FreeSpace space{};
  uint64_t bytes = 0;
  if (dos::GetFreeSpace(drive_letter - 0x40, &space) >= 0)
    bytes = space.free_bytes;
  // At most 13 characters, as the 32-bit count's commas need.
  return FormatSizeToFit(bytes, kNumberTextSize - 1, true);
}

void DrawTitleHeader(int layout, int scheme) {
  uint8_t label = HeaderLabelColour(scheme);
  ClearScreen(kClearContent);

  MoveTextCursor(1, 0, TitleColour(scheme) | 0x04);
  PutText(" 【 ＺＡvＫite "_sj);
  PutText("】 "_sj);
  TextCursor.attribute = label | 0x04;
  PutText("  Version ");
  PutField(Settings.version, 20);
  PutText("[ Presented by Vantor.KEMLI ] ");

  TextCursor.attribute = label;
  FrameRow(1, kBoxVertical, kBoxVertical, false);
  if (layout != Short) {
    FrameRow(2, kBoxLeftTee, kBoxRightTee, true);
    FrameRow(3, kBoxVertical, kBoxVertical, false);
  }
  FrameRow(layout == Short ? 2 : 4, kBoxLowerLeft, kBoxLowerRight, true);

  MoveTextCursor(3, 1);
  PutText("Archive File: ");
  char path[kPathWidth + 1];
  DisplayedPath(path);
  TextCursor.attribute = Settings.COLOR_05;
  PutText(path);
  if (layout == FullWithoutFree) return;
  MoveTextCursor(59, 1, label);
  PutText("Free:");
  PutFreeSpace();
}

void RefreshPathAndFree() {
  char path[kPathWidth + 1];
  DisplayedPath(path);
  MoveTextCursor(kPathColumn, 1, Settings.COLOR_05);
  PutField(path, kPathWidth);
  PutFreeSpace();
}

void DrawStatusRow(unsigned marks, uint64_t marked_bytes, uint64_t packed_bytes,
                   uint8_t fill_colour) {
  MoveTextCursor(2, 4);
  if (marks == 0) {
    TextCursor.attribute = fill_colour;
    HalfLines(61);
    return;
  }
  TextCursor.attribute = Settings.COLOR_26;
  PutText(" ﾏｰｸ :"_sj);
  PutText(RightAligned(FormatNumber(marks), 5));
  PutField(" Files", 7);
  PutText(RightAligned(FormatSizeToFit(marked_bytes, 11, true), 11));
  if (packed_bytes != 0) {
    PutText(" (P:");
    FormatSizeToFit(packed_bytes, 13, true);
    PutText(NumberText);
    PutText(")");
  }
  PutField(" Bytes", 7);
  TextCursor.attribute = fill_colour;
  HalfLines(6);
}

}  // namespace zav
