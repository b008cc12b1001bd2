// The tree screen: every directory of one drive as an indented tree under
// the header, with a cursor bar, and the files of the cursor's directory
// in a box on the right. With L = ScreenLastRow (23 on a 25-line screen):
//
//   row 5                "Tree=" at column 2, the cursor entry's path from
//                        column 7 in 41 columns; the box's top edge in
//                        columns 48-79
//   rows 6 to L - 1      the tree, one entry a row in columns 2-47 (the
//                        cursor opens (L - 7) / 2 rows below the top)
//   rows 6 to L - 2      the box's sides; file names at columns 51 and 65,
//                        two a row, at most 2 x (L - 7) of them
//   row L - 1            the box's bottom edge
//
// Colours: "Tree=" COLOR_12, the path COLOR_13, tree lines and file names
// COLOR_14, the cursor bar COLOR_15 reversed, or COLOR_16 reversed on the
// listed directory (TreeCurrent); the box in the caller's box colour.
//
// In Browse (from the directory browser; key guide 5) it is a navigator
// and the place of the directory commands: make, remove, rename, pack a
// whole directory. In Choose (the destination chooser; key guide 6) it
// picks the directory files are copied, moved or unpacked into, and only
// the commands that leave the tree's directories alone or make one work.
#pragma once

#include <cstdint>

namespace zav {

enum TreeMode : int { Browse = 0, Choose = 1 };

// Shows the tree of the drive (a letter) in the mode, the box in
// `box_colour` (the label colour of the caller's header scheme). Returns 0
// when a directory was chosen with RETURN (its path, ending in a
// backslash, is in InputBuffer), 1 when the screen was left with ESC or
// did not get enough memory. On the way out the rows from 5 down are
// cleared and the message shown at opening is shown again; CurrentPath and
// DirPartLength are as they were, but after RETURN in Browse (when L chose
// another drive, CurrentPath names that drive's directory).
int TreeScreen(int mode, char drive, uint8_t box_colour);

}  // namespace zav
