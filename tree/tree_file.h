// The tree file "FDTREE.DAT" in the root of the drive it describes:
//
//   1. a text part, one line ended by CR LF for each entry 0 to n: the root
//      text and a blank ("A:\ "); for an entry at depth d, for each level
//      k from 1 to d - 1 "|  " when the entry on the way at level k has a
//      later sibling and "   " when it has none, then "|--", the name and
//      a blank;
//   2. the bytes 1Ah 00h;
//   3. the TreeEntry records of entries 1 to n, 16 bytes each, exactly as
//      in memory (tree/tree_entry.h);
//   4. the bytes 00h 00h, which end the records.
//
// A reader skips everything up to and including the first 1Ah and the byte
// after it, then takes 16-byte records until one whose first byte is 0
// (tree/tree_load.h reads it for a load).
#pragma once

namespace zav {

inline constexpr char kTreeFileName[] = "FDTREE.DAT";

enum TreeFileMode : int {
  Always = 0,     // create or truncate the file and write it
  IfPresent = 1,  // write it only when the drive has a tree file already
};

// Writes TreeTable (entries 0 to TreeTable.last) into the tree file of the
// drive of entry 0. A file that cannot be created (a drive root the user
// may not write to, a read-only tree file) is left as it is, without a
// message. The names are written as stored, in upper case.
void WriteTreeFile(int mode);

}  // namespace zav
