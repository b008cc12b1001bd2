// Sorting the directory list: a comb sort over whole records.
#pragma once

namespace zav {

enum SortKey : int {
  kSortByName = 0,
  kSortByExtension = 1,
  kSortBySize = 2,
  kSortByDate = 3,
  kSortNone = 4,  // the order MS-DOS returned (FileEntry.ordinal)
};

// Sorts FileList by the key; with SEL_DIR on, directories come before
// files whatever the key. Records with equal keys keep no particular order.
void SortFileList(int key);

}  // namespace zav
