// Marking entries of the directory list. Directories are never marked, and
// MarkedCount and MarkedBytes always match the marked entries.
#pragma once

namespace zav {

// Flips the mark of a file; a directory stays unmarked.
void ToggleMark(int index);

// Flips the mark of every file (with nothing marked, marks every file).
void InvertAllMarks();

// Clears every mark.
void ClearAllMarks();

}  // namespace zav
