// The text screen as the program draws it: the TextCursor, the two display
// switches of the cell conversion, the screen geometry and the writers.
//
// Cells are addressed by column (0-79) and row; content rows are 0 to
// ScreenLastRow, the function-key labels sit on the row below. Writers
// store one cell per byte of Shift-JIS text at the TextCursor, in its
// attribute, and move only its column (modulo 256). A double-byte
// character takes two cells; no write ever leaves half of one behind, at
// either edge of the field. There is no clipping at column 79: a field that
// runs past it continues on the next row, so callers keep fields inside
// the row.
#pragma once

#include <cstdint>

namespace zav {

struct TextCursorPlace {
  uint8_t column = 0;
  uint8_t row = 0;
  uint8_t attribute = 0xE1;  // white, shown
};
extern TextCursorPlace TextCursor;

// 1: byte 5Ch is drawn with the backslash glyph (FCh) instead of the yen
// sign. 1: ASCII and half-width katakana are drawn with the kanji
// generator's half-width glyphs.
extern uint8_t BackslashGlyph;
extern uint8_t KanjiRomGlyphs;

// The last content row (23 on a 25-line screen) and the top row of the
// centred pop-ups (ScreenLastRow / 2 - 2), set by ConsoleStartup.
extern uint8_t ScreenLastRow;
extern uint8_t DialogTopRow;

// Writes the NUL-terminated Shift-JIS text, one cell per byte.
void PutText(const char* text);

// Writes exactly n cells: the text, cut at n cells or padded with spaces.
void PutField(const char* text, int n);

// 0: rows 0 to ScreenLastRow. 1: from the TextCursor cell to the end of
// row ScreenLastRow. 2: from the TextCursor cell to the end of its row.
// Cleared cells get character 0000h in attribute E1h; the TextCursor stays.
enum ClearMode : int {
  kClearContent = 0,
  kClearToContentEnd = 1,
  kClearToRowEnd = 2,
};
void ClearScreen(int mode);

// Puts the TextCursor on a cell, optionally with a new attribute.
void MoveTextCursor(int column, int row);
void MoveTextCursor(int column, int row, uint8_t attribute);

}  // namespace zav
