// Sorting the archive list, whole records moving.
//
// Keys: 1 name, 2 extension, 3 size, 4 date, 5 archive order (the order of
// the headers in the file), 6 the members outside the search pattern
// behind the others. With LZH_DIR on, keys 1 to 4 put root members first
// and then each directory's members together, by the key within it. For
// the name and extension keys, and with LZH_DIR, each '/' of a path counts
// as the number of separators in its path, so a directory's own members
// come before those of its subdirectories (DOC/A.TXT before DOC/SUB/B.TXT).
// Records with equal keys keep no particular order.
#pragma once

#include <cstdint>

namespace zav {

enum ArchiveSortKeys : int {
  kAskSortKey = 0,
  kSortMembersByName = 1,
  kSortMembersByExtension = 2,
  kSortMembersBySize = 3,
  kSortMembersByDate = 4,
  kSortMembersByArchiveOrder = 5,
  kSortMatchesFirst = 6,
};

// The key of the name, extension... sorts in force (1 to 5); LZH_SORT at
// every start of the archive browser.
extern int ArchiveSortKey;

// Sorts the first n records by the key. Key 0 asks with the sort menu
// (its hidden G flips LZH_DIR and sorts again by ArchiveSortKey; N, E, S,
// D, P set ArchiveSortKey). Returns 0 when sorted, 1 when the menu was
// cancelled. The record at index n (the end sentinel) has its separators
// counted and restored with the others.
int SortArchiveList(int key, uint32_t n);

}  // namespace zav
