// The directory browser's tree command (T, f8): the tree screen for the
// listed drive, then the directory chosen there.
#pragma once

namespace zav {

// Frees the list, shows the tree and reads the list again: of the
// directory chosen with RETURN (with CurrentPattern), or, when the tree
// was left with ESC, of the listed directory, or of the nearest directory
// above it that still exists (the tree may have removed it). The cursor
// goes back to the entry it was on when that is listed again.
void ShowDirectoryTree();

}  // namespace zav
