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
#pragma once

#include <string>

namespace pc98 {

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
