// Marking members of the archive list. MarkedCount, MarkedBytes (original
// sizes) and MarkedPackedBytes (header and packed data) always match the
// marked records among the shown ones.
#pragma once

#include <cstdint>

namespace zav {

// Flips the mark of record `index`.
void ToggleMemberMark(uint32_t index);

// Clears the marks of the first n records and the three totals.
void ClearMemberMarks(uint32_t n);

// Flips the mark of every shown record (with none marked: marks them all).
void InvertMemberMarks();

}  // namespace zav
