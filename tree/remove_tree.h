// Removing a directory with everything in it: the one walk over a tree
// besides the tree scan, used by the tree screen's and the directory
// browser's remove commands after their two confirmations.
#pragma once

namespace zav {

// Removes the directory `path` (a full DOS path, "A:\DOC\OLD", without a
// trailing backslash, in upper case) and everything in it, depth first:
// files (read-only and hidden ones too) are made normal and deleted,
// directories removed once emptied. When the drive's current directory is
// the directory or lies inside it, it is first moved to the directory's
// parent. Entries with the system attribute (FIFOs, sockets, devices) are
// not found and keep their directory, and every directory above it up to
// the removed one, in place; single failures are not reported.
//
// On this machine the walk never leaves the directory: a symbolic link is
// deleted as a link, never followed (also when `path` itself is one); a
// directory on another file system (a mount point) is left in place and
// not entered; every change is made relative to the directory above it,
// entered without following links, so a link swapped in meanwhile changes
// nothing outside; nothing at or above a path that is a drive's root or
// holds a "." or ".." part is touched. Trees of any depth are removed.
//
// Returns 0 when the walk was done, 1 when the current directory cannot be
// moved out of the way (then nothing is removed).
int RemoveDirectoryTree(const char* path);

}  // namespace zav
