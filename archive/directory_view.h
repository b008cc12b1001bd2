// The archive page drawn as a tree: each directory of the member paths is a
// line "<NAME>" at its depth, and the members follow under it, joined by
// the NEC box-drawing lines; the same lines go to the list file while
// ListToFile is set (archive/list_file.h).
//
//   columns 4-...   the tree: per depth above the line's own four cells,
//                   either a vertical line and two blanks or four blanks
//                   (the directory at that depth was the last of its
//                   parent), then a tee (more follows at this depth) or a
//                   corner, then "<NAME>" or the member line:
//   member line     mark, name up to column 46 (PK_DISP 0) or 45; sizes
//                   47-54 and 55-62 (original, space in the archive), a
//                   blank and the stamp 63-77; or the comment 46-77;
//                   column 78 the right mark
//   rows            7 to ScreenLastRow - 1, directory lines included
//
// Nothing about directories is stored: the tree comes from the paths of the
// records on every draw, so its grouping follows the sort order. The page
// reads the records from its first index up to the end sentinel.
#pragma once

#include <cstdint>

#include "archive/archive_entry.h"

namespace zav {

// The screen row of the cursor member (flag 10h) on the last page drawn.
extern uint8_t CursorRow;

// Draws the shown members from record `first` on, from row 7, clearing
// the rows after the last one (or, while ListToFile is set, writes them
// all to the list file). Returns the number of members drawn
// (directory lines not counted).
uint32_t DrawArchivePage(uint32_t first);

// One line of the tree at `depth` (0 at the root): a directory line for
// `name` when `member` is nullptr, otherwise the member's line with `name`
// as its file name. On the screen from the TextCursor, or as a record of
// the list file while ListToFile is set. `more`: another line follows at
// this depth (a tee instead of a corner).
void FormatTreeLine(int depth, const ArchiveEntry* member, const char* name,
                    bool more);

// The 1-based position of the n-th '/' of the path; 0 when it has fewer,
// and for n = 0.
int NthSeparator(const char* path, int n);

// Whether `next` (the following record's path) lies in the directory of
// `path`: false for an empty next path; true when `path` is a root member;
// otherwise whether next begins with path's directory part, its last '/'
// included.
bool SameDirectoryFollows(const char* path, const char* next);

}  // namespace zav
