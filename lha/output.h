// What lha writes: Shift-JIS text on MS-DOS's standard output (the host
// sees UTF-8), gathered in a buffer so that a listing of many members
// costs few writes. The quiet switch decides what is written: n0
// everything, n1 no headings and totals, n2 errors only.
#pragma once

#include <string>
#include <string_view>

namespace lha {

enum class Say {
  kHeading,  // headings, totals, notes
  kMember,   // one line per member processed
  kError,    // what went wrong: always written
};

void SetQuietLevel(int level);

// Appends the text (Shift-JIS, line ends included) when the quiet level
// lets `kind` through.
void Print(Say kind, std::string_view text);
// Whether the quiet level lets `kind` through: a line not written need not
// be made.
bool Says(Say kind);

// A line about one member: two blanks, the label padded to 16 columns
// (" Frozen   52.3%  "), the text.
void MemberLine(Say kind, std::string_view label, std::string_view text);

// Writes what is buffered; before a question and at the end.
void FlushOutput();

// A name as it may be shown: control characters in caret form ("^[" for
// ESC), so no name from an archive can steer the terminal; bytes that form
// no Shift-JIS character as "?".
std::string Shown(std::string_view name);

}  // namespace lha
