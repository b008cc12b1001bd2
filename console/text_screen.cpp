#include "console/text_screen.h"

#include <cstring>

#include "console/kanji_text.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav {

TextCursorPlace TextCursor;
uint8_t BackslashGlyph = 0;
uint8_t KanjiRomGlyphs = 0;
uint8_t ScreenLastRow = 23;
uint8_t DialogTopRow = 9;

namespace {

constexpr uint16_t kSpace = 0x0020;

bool InVram(int cell) { return cell >= 0 && cell < pc98::kCells; }

bool IsRightHalf(int cell) {
  return InVram(cell) && (pc98::text_vram.chars[cell] & pc98::kRightHalf) != 0;
}

void Store(int cell, uint16_t code) {
  if (InVram(cell)) pc98::StoreChar(cell, code);
}

// The cell code of a one-byte character under the two display switches.
uint16_t OneByteCell(uint8_t b) {
  if (b == 0x0F) return 0x240B;                 // half-width horizontal line
  if (b >= 0x01 && b <= 0x0B) return b + 0x94;  // line-drawing characters
  if (b == 0x5C && BackslashGlyph) return 0xFC;
  if (KanjiRomGlyphs) {
    if (b >= 0x21 && b <= 0x7D) return static_cast<uint16_t>(0x09 | b << 8);
    if (b >= 0xA1 && b <= 0xDF)
      return static_cast<uint16_t>(0x0A | (b - 0x80) << 8);
  }
  return b;
}

// Writes n cells of text from the TextCursor cell.
void WriteField(const char* text, int n) {
  if (n <= 0) return;  // an empty field touches no neighbour
  int start = TextCursor.row * pc98::kColumns + TextCursor.column;
  if (IsRightHalf(start) && start > 0) Store(start - 1, kSpace);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(text);
  int cell = start, end = start + n;
  while (cell < end && *b != 0) {
    if (IsLeadByte(*b)) {
      // A lead byte without its trail byte, or a character that would
      // start in the last cell of the field, shows as a space.
      if (b[1] == 0 || cell + 1 == end) {
        Store(cell++, kSpace);
        b += b[1] == 0 ? 1 : 2;
        continue;
      }
      uint16_t left = pc98::LeftHalfCell(sjis::ToJis(b[0], b[1]));
      Store(cell++, left);
      Store(cell++, left | pc98::kRightHalf);
      b += 2;
    } else {
      Store(cell++, OneByteCell(*b++));
    }
  }
  while (cell < end) Store(cell++, kSpace);
  if (IsRightHalf(end)) Store(end, kSpace);
  for (cell = start; cell < end; ++cell)
    if (InVram(cell)) pc98::StoreAttr(cell, TextCursor.attribute);
  TextCursor.column = static_cast<uint8_t>(TextCursor.column + n);
}

void ClearCells(int from, int to) {
  for (int cell = from; cell < to; ++cell) {
    if (!InVram(cell)) continue;
    pc98::StoreChar(cell, 0x0000);
    pc98::StoreAttr(cell, 0xE1);
  }
}

}  // namespace

void PutText(const char* text) {
  WriteField(text, static_cast<int>(std::strlen(text)));
}

void PutField(const char* text, int n) { WriteField(text, n); }

void ClearScreen(int mode) {
  int cursor = TextCursor.row * pc98::kColumns + TextCursor.column;
  int content_end = (ScreenLastRow + 1) * pc98::kColumns;
  switch (mode) {
    case kClearContent:
      ClearCells(0, content_end);
      break;
    case kClearToContentEnd:
      ClearCells(cursor, content_end);
      break;
    case kClearToRowEnd:
      ClearCells(cursor, (TextCursor.row + 1) * pc98::kColumns);
      break;
    default:
      break;
  }
}

void MoveTextCursor(int column, int row) {
  TextCursor.column = static_cast<uint8_t>(column);
  TextCursor.row = static_cast<uint8_t>(row);
}

void MoveTextCursor(int column, int row, uint8_t attribute) {
  MoveTextCursor(column, row);
  TextCursor.attribute = attribute;
}

}  // namespace zav
