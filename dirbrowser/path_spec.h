// The path specification of a listing (CurrentPath form) and the MS-DOS
// current directory that follows it.
#pragma once

namespace zav {

// Answer of MakePathSpec for a specification longer than CurrentPath holds.
inline constexpr int kPathTooLong = -1;

// Turns a path (upper case; relative to the drive's current directory
// unless it starts with a backslash) into a specification of the form
// "A:\DOC\*.*" in `spec` (kCurrentPathSize bytes): "." and ".." parts are
// resolved on the text (".." at the root stays there), '/' becomes '\', and
// a path that names a directory ("A:\DOC\", "..") gets "*.*". Answers the
// length of the drive and directory part, its last backslash included;
// 0 when the drive is not mapped or not ready (then `spec` holds the drive
// letter and colon only); kPathTooLong when the result would not fit.
int MakePathSpec(const char* path, char* spec);

// Makes the drive and directory of CurrentPath (its first DirPartLength
// bytes) the current drive and directory of MS-DOS. Answers 0, or the
// negated error of the directory change (the directory is gone).
int EnterListedDirectory();

}  // namespace zav
