// The full path of each entry of a tree table, followed in table order.
//
// A path is the root text and each component from depth 1 to the entry's
// depth followed by a backslash ("A:\DOC\SUB\"), so it always ends in a
// backslash; with its NUL it fits the 80 bytes of a display line's path
// field, and a directory whose path would not fit is no entry of a tree.
// Besides the path, the walk keeps for every level above the entry whether
// its entry there has a later sibling, which is what the indentation of the
// entry's drawn line shows.
#pragma once

#include "tree/tree_entry.h"

namespace zav {

inline constexpr int kTreePathSize = 80;

class TreePath {
 public:
  // The root of the drive ("A:\" for 'A'), depth 0.
  explicit TreePath(char drive);

  // Takes the next entry in table order (or the next directory of a walk):
  // its path is the path of its parent, at depth - 1, and its name. False,
  // with nothing changed, when the depth is 0, deeper than one below the
  // entry before, deeper than kMostTreeLevels, or the path would not fit.
  bool Enter(int depth, const char* name, bool last_sibling);

  const char* text() const { return text_; }
  int length() const { return ends_[depth_]; }
  int depth() const { return depth_; }
  // Whether the entry on the way at `level` (1 to depth) has a later
  // sibling.
  bool HasLaterSibling(int level) const { return !last_[level]; }

 private:
  char text_[kTreePathSize];
  int ends_[kMostTreeLevels + 1];  // path length up to each depth
  bool last_[kMostTreeLevels + 1];
  int depth_ = 0;
};

// The root text of a drive, "A:\" for 'A', NUL-terminated in 4 bytes.
void TreeRootText(char drive, char* out);

}  // namespace zav
