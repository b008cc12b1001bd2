// Trees for the tests: a load into a fresh table, the listed directory it
// matches against, and the entries as text.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dirbrowser/file_list.h"
#include "tree/tree_scan.h"
#include "tree/tree_table.h"

namespace zav {

// CurrentPath = the path given, DirPartLength its directory part.
inline void ListedPath(const char* spec) {
  std::strcpy(CurrentPath, spec);
  DirPartLength =
      static_cast<uint8_t>(std::strrchr(CurrentPath, '\\') - CurrentPath + 1);
}

// LoadTree of the drive into a fresh table of `capacity` entries (the
// program's capacity by default); answers n.
inline int LoadTestTree(char drive = 'T', int capacity = kMostTreeEntries) {
  AllocateTreeTable();
  TreeTable.last = LoadTree(drive, TreeTable.entries, capacity);
  return TreeTable.last;
}

// Entries 1 to n as their level byte in hex and their name: "82 A2".
inline std::vector<std::string> TreeRows() {
  std::vector<std::string> rows;
  for (int i = 1; i <= TreeTable.last; ++i) {
    char row[32];
    std::snprintf(row, sizeof row, "%02X %s", TreeTable[i].level,
                  TreeTable[i].name);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zav
