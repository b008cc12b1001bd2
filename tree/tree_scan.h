// Loading the tree of a drive: from its tree file when that can be trusted,
// otherwise by walking its directories (tree/tree_table.h holds the table,
// tree/tree_file.h the file).
//
// The walk goes depth first from the root, searching each directory for
// subdirectories as MS-DOS returns them (hidden and system entries are not
// found), and records each one to 12 levels below the root. On this
// machine it also stays in bounds: it never follows a symbolic link (a
// link to a directory is no directory of the drive and is left out), does
// not enter another file system (a mount point is recorded but not
// searched), counts a directory it may not read, or one that went away
// meanwhile, as empty, leaves out a directory whose path would not fit a
// display line, and stops when ESC is pressed, keeping what it found.
#pragma once

#include <cstdint>

#include "tree/tree_entry.h"

namespace zav {

// Loads the tree of the drive (a letter) into `table`, which holds
// `capacity` entries: shows message 11 with the name of each directory read
// or found as progress from column 55 of the message row; reads the
// drive's "FDTREE.DAT" unless TreeRescanRequested is set, and walks the
// drive when there is no tree file that can be trusted; sets the
// last-sibling flags, TreeCurrent and entry 0 (the root). Returns n, the
// index of the last entry (0 for a root without subdirectories).
int LoadTree(char drive, TreeEntry* table, int capacity);

// Set by LoadTree when ESC stopped its walk: the table holds the
// directories found until then, and the message row says so.
extern uint8_t TreeWalkStopped;

// The message row's word that the walk was stopped, from column 55.
void ShowTreeWalkStopped();

}  // namespace zav
