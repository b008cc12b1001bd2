// The destination chooser of copy, move, unpack and extract: a drive from
// the drive selector, then a directory of its tree.
#pragma once

namespace zav {

// Asks for a drive (starting at the drive of CurrentPath), hides the mark
// totals, and shows the drive's tree in Choose mode with the label colour
// of the caller's header scheme (kDirectoryScheme or kArchiveScheme).
// Returns 0 with the chosen directory (a path ending in a backslash) in
// InputBuffer; the caller redraws its header. Returns 1 when the user
// cancelled, with the header and the mark totals drawn again.
int ChooseDestination(int scheme);

}  // namespace zav
