// The tree table: the directories of one drive as TreeEntry records
// (tree/tree_entry.h) in one block, entry 0 the root and entries 1 to
// TreeTable.last the subdirectories depth first; the entry that matches the
// listed directory; and the request to walk the drive again.
//
// The block is taken with room for kMostTreeEntries records while a tree
// is loaded and shrunk to the entries loaded right after (only the pages
// written to are ever taken from the host). One entry beyond the last is
// used as an end entry (level 0) while the last-sibling flags are set, so
// a load fills at most capacity - 2 entries below the root.
#pragma once

#include <cstdint>

#include "tree/tree_entry.h"

namespace zav {

inline constexpr int kMostTreeEntries = 1 << 20;

struct TreeTableBlock {
  TreeEntry* entries = nullptr;  // nullptr: no block
  int capacity = 0;
  int last = 0;  // n, the index of the last entry
  TreeEntry& operator[](int index) { return entries[index]; }
};
extern TreeTableBlock TreeTable;

// The index of the entry whose full path is the directory part of
// CurrentPath; 0 when that is the root or no entry matches.
extern int TreeCurrent;

// Set when the tree screen has changed the directories of the drive or is
// asked to read them again: the next load walks the drive instead of
// trusting its tree file. Cleared once the new tree is written back.
extern uint8_t TreeRescanRequested;

// Releases the previous block, if any, and takes a new one of
// kMostTreeEntries records. Returns the capacity, 0 when no memory is left
// (then there is no block).
int AllocateTreeTable();

// Shrinks the block to entries 0 to TreeTable.last.
void ShrinkTreeTable();

// Gives the block back; nothing happens when there is none.
void ReleaseTreeTable();

// The tree state as at the start of a run: no table, no display lines
// (tree/tree_lines.h), no request.
void ResetTreeState();

}  // namespace zav
