#include "tree/tree_path.h"

#include <cstring>

namespace zav {

constexpr int kRootLength = 3;  // "A:\"

void TreeRootText(char drive, char* out) {
  out[0] = drive;
  out[1] = ':';
  out[2] = '\\';
  out[3] = '\0';
}

TreePath::TreePath(char drive) {
  TreeRootText(drive, text_);
  ends_[0] = kRootLength;
  last_[0] = true;
}

bool TreePath::Enter(int depth, const char* name, bool last_sibling) {
  if (depth < 1 || depth > depth_ + 1 || depth > kMostTreeLevels) return false;
  int start = ends_[depth - 1];
  int name_length = static_cast<int>(std::strlen(name));
  // The name, its backslash and the NUL.
  if (start + name_length + 2 > kTreePathSize) return false;
  std::memcpy(text_ + start, name, name_length);
  text_[start + name_length] = '\\';
  text_[start + name_length + 1] = '\0';
  depth_ = depth;
  ends_[depth] = start + name_length + 1;
  last_[depth] = last_sibling;
  return true;
}

}  // namespace zav
