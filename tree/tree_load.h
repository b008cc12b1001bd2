// The steps that reading the tree file and walking the drive share while a
// tree is loaded (tree/ only).
#pragma once

#include "tree/tree_entry.h"
#include "tree/tree_path.h"

namespace zav {

// Shows the name on the message row from column 55, in 13 columns.
void ShowLoadProgress(const char* name);

// Whether the path is the directory part of CurrentPath.
bool IsListedDirectory(const TreePath& path);

// Reads the drive's tree file into entries 1 to n of `table` (entry 0 is
// left to the caller), at most capacity - 2 of them, showing each name as
// progress and setting TreeCurrent to the first entry that is the listed
// directory. Returns n; -1, with TreeCurrent 0, when there is no tree file
// or it cannot be trusted: without its 1Ah marker, ending before its end
// record, more records than the table holds, or a record that no walk
// would have made (a name without its NUL or one MS-DOS would not report,
// a depth of 0, over 12 or more than one below the record before, a path
// that would not fit a display line).
int ReadTreeFile(char drive, TreeEntry* table, int capacity);

}  // namespace zav
