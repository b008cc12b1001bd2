// U and X of the directory browser: whole archive files handed to LHA for
// extraction into a directory chosen on the tree, the marked files (or the
// cursor file) one after the other in list order, with one any-key pop-up
// at the end.
//
//   LHA e -m1a1 archive target\     (U: without the stored directories)
//   LHA e -x1m1a1 archive target\   (X: with them)
//
// Any file may be handed over; LHA says on the screen what it cannot
// extract, and its exit status is not looked at.
#pragma once

namespace zav {

// Nothing happens with nothing marked and the cursor on a directory.
// Afterwards the directory is read again, the cursor on the same name.
void UnpackArchives(bool keep_paths);

}  // namespace zav
