// What the cells of the text VRAM look like on a UTF-8 terminal.
//
// One-byte codes are ASCII (5Ch the yen sign, FCh the backslash), half-width
// katakana and the PC-98 line-drawing characters; double-byte cells go
// through code page 932, except the NEC box-drawing row, which has a table
// of its own here. Every cell keeps its column count: a double-byte
// character fills two terminal columns, and one whose Unicode form a
// terminal draws one column wide (East Asian ambiguous width) is followed by
// a blank; the box-drawing glyphs are two columns, the second continuing the
// line where the glyph has an arm to the right.
//
// Terminals set to draw the ambiguous characters two columns wide (a common
// Japanese setting) get other forms, so that columns still never drift: a
// double-byte ambiguous character, a NEC box glyph included, is sent alone
// (the terminal fills both columns with it); a one-column line, corner or
// tee goes out in the terminal's own line-drawing set (DEC Special
// Graphics, switched in and out around it), which terminals draw one column
// wide whatever their setting, and the few one-column graphics that set
// lacks (blocks, triangles, suits) as an ASCII look-alike. Some terminals
// keep box drawing narrow in their wide mode, so the lines (U+2500 to
// U+259F) and the other ambiguous characters are set apart.
#pragma once

#include <string>

namespace pc98 {

// How the terminal draws East Asian ambiguous-width characters: false one
// column (the default, which every terminal answers to unless set
// otherwise), true two.
struct AmbiguousWidths {
  bool lines = false;   // box drawing and block elements
  bool others = false;  // Greek, Cyrillic, symbols, geometric shapes ...
  bool operator==(const AmbiguousWidths&) const = default;
};
void SetAmbiguousWidths(AmbiguousWidths widths);
AmbiguousWidths CurrentAmbiguousWidths();

// The UTF-8 text for the terminal columns that start at cell (column, row),
// and in *columns how many that is: 1, 2 for the left half of a double-byte
// character with its right half beside it, 0 for such a right half (its left
// half draws it). A hidden cell (attribute bit 0 clear), a half without its
// partner and a code with no glyph show as a blank.
std::string CellText(int column, int row, int* columns);

// The 80 columns of a row as UTF-8, cell by cell as CellText shows them.
std::string RowText(int row);

// Columns `column` to `column` + `count` - 1 of a row (a cell is a column):
// a right half at the start shows as a blank, a left half at the end is
// shown whole.
std::string RowText(int row, int column, int count);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string* out, char32_t c);

}  // namespace pc98
