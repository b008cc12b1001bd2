#include "tree/tree_scan.h"

#include <cstring>
#include <string>

#include "console/keys.h"
#include "console/text_screen.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/system.h"
#include "platform/sjis.h"
#include "tree/tree_load.h"
#include "tree/tree_path.h"
#include "tree/tree_table.h"

namespace zav {

uint8_t TreeWalkStopped = 0;

namespace {

constexpr int kPickDirectory = 11;  // "どの ディレクトリ にしますか？"
constexpr int kProgressColumn = 55;
constexpr int kProgressWidth = 13;
constexpr int kMessageRow = 3;
// Directories are searched for with the attributes normal, read-only and
// directory: hidden and system entries are not found. Files are never
// looked at.
constexpr uint8_t kWalkAttributes =
    dos::kAttrReadOnly | dos::kAttrDirectory | dos::kAttrOnlyDirectories;
// How often a walk looks for ESC and lets the screen show its progress.
constexpr uint32_t kPollMilliseconds = 50;

// The ESC test of a walk: once the first directory is found (so that a
// key typed before is seen with something to keep), then at most every
// kPollMilliseconds.
class EscapeTest {
 public:
  bool Pressed(int found) {
    uint32_t now = dos::TimerMilliseconds();
    bool first = found > 0 && !polled_;
    if (!first && now - last_ < kPollMilliseconds) return false;
    polled_ = polled_ || found > 0;
    last_ = now;
    return PollEscape();
  }

 private:
  bool polled_ = false;
  uint32_t last_ = dos::TimerMilliseconds();
};

// The walk from the root, each directory's search kept while its
// subdirectories are walked. Returns n; sets TreeWalkStopped for ESC.
int WalkDrive(char drive, TreeEntry* table, int capacity) {
  TreePath path(drive);
  dos::FindData searches[kMostTreeLevels];  // by the depth searched
  EscapeTest escape;
  int n = 0;
  int depth = 0;
  std::string root = std::string(path.text()) + "*.*";
  int result = dos::FindFirst(root.c_str(), kWalkAttributes, &searches[0]);
  for (;;) {
    if (escape.Pressed(n)) {
      TreeWalkStopped = 1;
      break;
    }
    if (result != 0) {  // no more entries, or a folder that cannot be read
      if (depth == 0) break;
      --depth;
      result = dos::FindNext(&searches[depth]);
      continue;
    }
    const dos::FindData& found = searches[depth];
    uint8_t flags = dos::FindEntryFlags(found);
    if (!(found.attribute & dos::kAttrDirectory) || found.name[0] == '.' ||
        (flags & dos::kFindLink) || !path.Enter(depth + 1, found.name, false)) {
      result = dos::FindNext(&searches[depth]);
      continue;
    }
    if (n + 3 > capacity) break;  // the entry and the end entry must fit
    TreeEntry& entry = table[++n];
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.name, found.name, sizeof entry.name - 1);
    entry.level = static_cast<uint8_t>(depth + 1);
    if (TreeCurrent == 0 && IsListedDirectory(path)) TreeCurrent = n;
    ShowLoadProgress(entry.name);
    // Nothing below the deepest level is recorded, so it is not searched.
    if (depth + 1 < kMostTreeLevels && !(flags & dos::kFindOtherFileSystem)) {
      result = dos::FindFirstInside(searches[depth], kWalkAttributes,
                                    &searches[depth + 1]);
      ++depth;
    } else {
      result = dos::FindNext(&searches[depth]);
    }
  }
  return n;
}

// An entry is the last of its siblings when, after it, an entry
// of a smaller depth (or the end entry, level 0) comes before one of the
// same depth.
void SetLastSiblingFlags(TreeEntry* table, int n) {
  table[n + 1] = TreeEntry{};
  for (int i = 1; i <= n; ++i) {
    int depth = TreeDepth(table[i]);
    int j = i + 1;
    while (TreeDepth(table[j]) > depth) ++j;
    if (TreeDepth(table[j]) < depth) table[i].level |= kTreeLastSibling;
  }
}

}  // namespace

void ShowLoadProgress(const char* name) {
  MoveTextCursor(kProgressColumn, kMessageRow,
                 MessageTable(kPickDirectory).attribute);
  PutField(name, kProgressWidth);
}

bool IsListedDirectory(const TreePath& path) {
  return path.length() == DirPartLength &&
         std::memcmp(path.text(), CurrentPath, DirPartLength) == 0;
}

void ShowTreeWalkStopped() {
  MoveTextCursor(kProgressColumn, kMessageRow,
                 MessageTable(kPickDirectory).attribute);
  PutField("ESCで中断したヨ｡"_sj, kProgressWidth + 9);
}

int LoadTree(char drive, TreeEntry* table, int capacity) {
  ShowMessage(kPickDirectory);
  TreeCurrent = 0;
  TreeWalkStopped = 0;
  int n = TreeRescanRequested ? -1 : ReadTreeFile(drive, table, capacity);
  if (n < 0) {
    n = WalkDrive(drive, table, capacity);
    SetLastSiblingFlags(table, n);
  }
  if (DirPartLength == 3) TreeCurrent = 0;
  table[0] = TreeEntry{};
  char root[4];
  TreeRootText(drive, root);
  std::memcpy(table[0].name, root, sizeof root);
  ShowMessage(kPickDirectory);
  if (TreeWalkStopped) ShowTreeWalkStopped();
  return n;
}

}  // namespace zav
