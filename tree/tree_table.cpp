#include "tree/tree_table.h"

#include <cstdlib>

#include "tree/tree_lines.h"

namespace zav {

TreeTableBlock TreeTable;
int TreeCurrent = 0;
uint8_t TreeRescanRequested = 0;

int AllocateTreeTable() {
  ReleaseTreeTable();
  void* block = std::malloc(sizeof(TreeEntry) * kMostTreeEntries);
  if (block == nullptr) return 0;
  TreeTable.entries = static_cast<TreeEntry*>(block);
  TreeTable.capacity = kMostTreeEntries;
  return TreeTable.capacity;
}

void ShrinkTreeTable() {
  if (TreeTable.entries == nullptr) return;
  int entries = TreeTable.last + 1;
  // A block that cannot be shrunk stays as it is.
  if (void* shrunk =
          std::realloc(TreeTable.entries, sizeof(TreeEntry) * entries)) {
    TreeTable.entries = static_cast<TreeEntry*>(shrunk);
    TreeTable.capacity = entries;
  }
}

void ReleaseTreeTable() {
  std::free(TreeTable.entries);
  TreeTable = TreeTableBlock();
}

void ResetTreeState() {
  ReleaseTreeLines();
  ReleaseTreeTable();
  TreeCurrent = 0;
  TreeRescanRequested = 0;
}

}  // namespace zav
