// The lines that show a tree: the text part of the tree file and the
// display lines of the tree screen, both built in table order.
//
// The line of an entry at depth d is, for each level k from 1 to d - 1,
// the vertical line when the entry on the way at level k has a later
// sibling and blanks when it has none, then the tee (the corner for the
// last sibling), then the name; the root's line is the root text.
//
// A display line (TreeLine) is 144 bytes: the drawing line in 64 bytes and
// the entry's full path in 80 (tree/tree_path.h), both NUL-terminated.
#pragma once

#include <cstddef>

#include "tree/tree_path.h"

namespace zav {

// The pieces of a line, three columns each.
struct TreeGlyphs {
  const char* vertical;
  const char* blank;
  const char* tee;
  const char* corner;
};
// The tree file: "|  ", "   ", "|--" and "|--" (the file draws no corner).
extern const TreeGlyphs kTreeFileGlyphs;
// The screen: the NEC vertical line and a space, blanks, the tee or the
// lower-left corner followed by the half-width horizontal line (0Fh).
extern const TreeGlyphs kTreeScreenGlyphs;

// The longest line: eleven levels of indentation, the tee, a 12-byte name.
inline constexpr int kTreeDrawingSize = 64;

// The line of the entry `path` was last given (the root's at depth 0),
// NUL-terminated in `out` (kTreeDrawingSize bytes); returns its length.
int TreeLineText(const TreePath& path, const char* name,
                 const TreeGlyphs& glyphs, char* out);

#pragma pack(push, 1)
struct TreeLine {
  char drawing[kTreeDrawingSize];
  char path[kTreePathSize];
};
#pragma pack(pop)
static_assert(sizeof(TreeLine) == 144);
static_assert(offsetof(TreeLine, path) == 64);

// The display lines of the open tree screen, one for each entry of
// TreeTable; nullptr when there is no block.
extern TreeLine* TreeLines;

// Takes a block of TreeTable.last + 3 lines, as the tree screen asks for;
// false, with no block, when no memory is left.
bool AllocateTreeLines();
void ReleaseTreeLines();

// The display lines of TreeTable's entries 0 to TreeTable.last, in lower
// case when CRT_KO is on.
void BuildTreeLines();

}  // namespace zav
