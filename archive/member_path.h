// Member paths of the archive list: the level-0 name turned into a path,
// the separators counted and, around sorting, made to tell their depth.
//
// A path separates its directories with '/'. Levels 1 and 2 store FFh
// after each directory, which becomes '/' here; level 0 stores the whole
// path in the name with '\', whose second bytes of Shift-JIS characters
// (such as 表, 95h 5Ch) are not separators.
#pragma once

#include <cstdint>

namespace zav {

// Turns each '\' of the level-0 name's `length` bytes that is not the
// second byte of a double-byte character into '/' (a lead byte in the last
// place ends the walk). Returns the length of the directory part, the
// position after its last separator, 0 when there is none.
int NormaliseLevel0Name(char* name, int length);

// Turns every FFh of the NUL-terminated path into '/' and counts the '/'
// (old and new). With `replace`, each '/' then becomes that count itself
// (01h to 07h for a listed path), so that comparing two paths byte by byte
// puts a directory's own members before those of its subdirectories.
int CountSeparators(char* path, bool replace);

// Turns the bytes 01h to 10h of the path back into '/'.
void RestoreSeparators(char* path);

}  // namespace zav
