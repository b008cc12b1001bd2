#include "tree/tree_lines.h"

#include <cstdlib>
#include <cstring>

#include "console/kanji_text.h"
#include "startup/settings_block.h"
#include "tree/tree_table.h"

namespace zav {

TreeLine* TreeLines = nullptr;

const TreeGlyphs kTreeFileGlyphs = {"|  ", "   ", "|--", "|--"};
const TreeGlyphs kTreeScreenGlyphs = {"\x86\xA4 ", "   ", "\x86\xBE\x0F",
                                      "\x86\xB6\x0F"};

int TreeLineText(const TreePath& path, const char* name,
                 const TreeGlyphs& glyphs, char* out) {
  char* end = out;
  auto append = [&end](const char* text) {
    size_t length = std::strlen(text);
    std::memcpy(end, text, length);
    end += length;
  };
  const int depth = path.depth();
  for (int level = 1; level < depth; ++level)
    append(path.HasLaterSibling(level) ? glyphs.vertical : glyphs.blank);
  if (depth > 0)
    append(path.HasLaterSibling(depth) ? glyphs.tee : glyphs.corner);
  append(name);
  *end = '\0';
  return static_cast<int>(end - out);
}

bool AllocateTreeLines() {
  ReleaseTreeLines();
  size_t lines = static_cast<size_t>(TreeTable.last) + 3;
  TreeLines = static_cast<TreeLine*>(std::malloc(sizeof(TreeLine) * lines));
  return TreeLines != nullptr;
}

void ReleaseTreeLines() {
  std::free(TreeLines);
  TreeLines = nullptr;
}

void BuildTreeLines() {
  TreePath path(TreeTable[0].name[0]);
  for (int i = 0; i <= TreeTable.last; ++i) {
    const TreeEntry& entry = TreeTable[i];
    // Every entry of a loaded table has a place (the load made sure).
    if (i > 0) path.Enter(TreeDepth(entry), entry.name, IsLastSibling(entry));
    TreeLine& line = TreeLines[i];
    TreeLineText(path, entry.name, kTreeScreenGlyphs, line.drawing);
    std::memcpy(line.path, path.text(), path.length() + 1);
    if (Settings.CRT_KO) {
      LowerCaseAscii(line.drawing);
      LowerCaseAscii(line.path);
    }
  }
}

}  // namespace zav
