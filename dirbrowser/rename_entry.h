// Renaming an entry: the directory browser's R and f6, and the tree
// screen's rename of a directory.
#pragma once

#include <cstdint>

namespace zav {

inline constexpr int kRenamed = 0;
inline constexpr int kRenameRefused = 1;
inline constexpr int kRenameCancelled = 2;

// Renames the entry `name` (kEntryNameSize bytes: an 8.3 name of the
// current directory, a directory's with its backslash; `attribute` its
// attribute byte) through the pop-up "[ 名前の変更 ]": a frame 28 columns
// wide from column 24 on the pop-up row, "旧名『" with the old name at
// column 31 of its second row, the new name edited at column 37 of its
// third (at most 12 bytes, starting as the old name). The name typed is
// upper-cased and must make an 8.3 name (MakeFcbName); the rename never
// replaces an entry. Answers kRenamed with the new name (a directory's with
// its backslash) in `name`, kRenameRefused for a name that breaks the rules
// or a rename MS-DOS refused, kRenameCancelled for ESC; `name` is
// unchanged but for kRenamed.
int RenameByFcb(uint8_t attribute, char* name);

// R on list entry `index` (nothing on ".."): RenameByFcb, then the new
// name in the entry, which is drawn again in its place (the list is not
// read or sorted again; a comment goes with the new name). A refusal shows
// message 5, the any-key pop-up and message 10.
void RenameEntry(int index);

}  // namespace zav
