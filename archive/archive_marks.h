// Marking members of the archive list. MarkedCount, MarkedBytes (original
// sizes) and MarkedPackedBytes (header and packed data) always match the
// marked records among the shown ones.
#pragma once

#include <cstdint>

namespace zav {

// Flips the mark of record `index`.
void ToggleMemberMark(uint32_t index);

// The three totals 0; the records' flags stay as they are (the display
// loop's reset, after a command that took the marked records away).
void ClearMarkTotals();

// Clears the marks of the first n records and the three totals.
void ClearMemberMarks(uint32_t n);

// Flips the mark of every shown record (with none marked: marks them all).
void InvertMemberMarks();

}  // namespace zav
