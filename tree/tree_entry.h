// One directory of a drive's tree: a 16-byte record, the same in memory and
// in the tree file "FDTREE.DAT".
//
//   offset  width  field
//    0      13     name    the directory's 8.3 name as MS-DOS reports it
//                          (with "."), NUL-terminated, NUL-padded; the root
//                          entry holds the drive's root text ("A:\")
//   13       2     zero
//   15       1     level   bits 0-3 the depth below the root (1 to 12; 0
//                          for the root and for the end entry); bit 7 set
//                          when no later sibling follows (the last
//                          subdirectory of its parent); bits 4-6 zero
//
// A table holds the root as entry 0, then the subdirectories depth first,
// each directly followed by its own subdirectories, siblings in the order
// MS-DOS returns them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zav {

inline constexpr int kTreeNameSize = 13;
// The deepest level a tree records.
inline constexpr int kMostTreeLevels = 12;
inline constexpr uint8_t kTreeDepthBits = 0x0F;
inline constexpr uint8_t kTreeLastSibling = 0x80;

#pragma pack(push, 1)
struct TreeEntry {
  char name[kTreeNameSize];
  uint8_t zero[2];
  uint8_t level;
};
#pragma pack(pop)

static_assert(sizeof(TreeEntry) == 16);
static_assert(offsetof(TreeEntry, name) == 0);
static_assert(offsetof(TreeEntry, zero) == 13);
static_assert(offsetof(TreeEntry, level) == 15);

inline int TreeDepth(const TreeEntry& entry) {
  return entry.level & kTreeDepthBits;
}
inline bool IsLastSibling(const TreeEntry& entry) {
  return (entry.level & kTreeLastSibling) != 0;
}

}  // namespace zav
