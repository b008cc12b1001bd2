#include "tree/remove_tree.h"

#include <cstring>
#include <string>
#include <vector>

#include "console/kanji_text.h"
#include "platform/msdos/drives.h"

namespace zav {
namespace {

// Files, read-only, hidden ones and directories; no system entries.
constexpr uint8_t kRemovedAttributes =
    dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrDirectory;
constexpr int kRootLength = 3;  // "A:\"

// One directory being emptied: its search, its path relative to the
// folder that holds the removed directory, and what was removed in it.
struct Level {
  dos::FindData search;
  int result;
  std::string relative;
  bool removed = false;      // in this pass
  bool removed_any = false;  // in any pass, or below
};

// Whether the path names a directory below a drive's root with no empty,
// "." or ".." part: nothing else is ever removed.
bool IsRemovablePath(const char* path) {
  if (std::strlen(path) <= kRootLength || path[1] != ':' || path[2] != '\\')
    return false;
  std::string part;
  for (const char* at = path + kRootLength;; at += CharLength(at)) {
    if (*at == '\\' || *at == '\0') {
      if (part.empty() || part == "." || part == "..") return false;
      if (*at == '\0') return true;
      part.clear();
    } else {
      part.append(at, CharLength(at));
    }
  }
}

// The drive's current directory moves to the parent when it is the
// directory or lies inside it. False when it cannot.
bool LeaveDirectory(const char* path, const std::string& parent) {
  std::string current;
  if (dos::GetCurrentDirectory(path[0] - 0x40, &current) != 0) return true;
  const char* below_root = path + kRootLength;
  size_t length = std::strlen(below_root);
  bool inside = current.compare(0, length, below_root) == 0 &&
                (current.size() == length || current[length] == '\\');
  return !inside || dos::ChangeDirectory(parent.c_str()) == 0;
}

// The entry a level's search answered: a file or a link is made normal and
// deleted (a link, never its target); true for a directory to walk into.
bool RemoveOrEnter(const std::string& folder, Level* level) {
  const dos::FindData& found = level->search;
  if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0)
    return false;
  uint8_t flags = dos::FindEntryFlags(found);
  if ((found.attribute & dos::kAttrDirectory) && !(flags & dos::kFindLink)) {
    // A mount point is left as it is, with what is mounted on it.
    return !(flags & dos::kFindOtherFileSystem);
  }
  std::string relative = level->relative + '\\' + found.name;
  dos::SetAttributesBelow(folder.c_str(), relative.c_str(), 0);
  if (dos::DeleteBelow(folder.c_str(), relative.c_str()) == 0)
    level->removed = level->removed_any = true;
  return false;
}

int SearchLevel(const char* path, const std::string& below, Level* level) {
  std::string pattern = std::string(path) + below + "\\*.*";
  return dos::FindFirst(pattern.c_str(), kRemovedAttributes, &level->search);
}

}  // namespace

int RemoveDirectoryTree(const char* path) {
  if (!IsRemovablePath(path)) return 0;
  const int slash = FindLastChar(path, '\\');  // 1-based
  std::string folder(path, slash == kRootLength ? kRootLength : slash - 1);
  if (!LeaveDirectory(path, folder)) return 1;

  // The directory itself, as its parent's search shows it.
  dos::FindData start;
  if (dos::FindFirst(path, kRemovedAttributes, &start) != 0) return 0;
  std::string name = path + slash;
  uint8_t flags = dos::FindEntryFlags(start);
  if (flags & dos::kFindLink) {
    dos::DeleteBelow(folder.c_str(), name.c_str());
    return 0;
  }
  if (!(start.attribute & dos::kAttrDirectory) ||
      (flags & dos::kFindOtherFileSystem))
    return 0;

  // Each level's search stays while the directories in it are walked. A
  // directory that cannot be removed at the end of a pass that removed
  // something is searched once more (its search may have ended early, as
  // MS-DOS keeps a limited number of searches); one that a whole pass could
  // not shrink keeps what is left.
  std::vector<Level> levels;
  auto enter = [&](std::string relative) {
    dos::SetAttributesBelow(folder.c_str(), relative.c_str(), 0);
    Level level;
    level.relative = std::move(relative);
    level.result =
        SearchLevel(path, level.relative.substr(name.size()), &level);
    levels.push_back(std::move(level));
  };
  enter(name);
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.result == 0) {
      if (RemoveOrEnter(folder, &level)) {
        enter(level.relative + '\\' + level.search.name);
      } else {
        level.result = dos::FindNext(&level.search);
      }
      continue;
    }
    bool gone =
        dos::RemoveDirectoryBelow(folder.c_str(), level.relative.c_str()) == 0;
    if (!gone && level.removed) {
      level.removed = false;
      level.result =
          SearchLevel(path, level.relative.substr(name.size()), &level);
      continue;
    }
    bool removed = gone || level.removed_any;
    levels.pop_back();
    if (levels.empty()) break;
    Level& parent = levels.back();
    if (removed) parent.removed = parent.removed_any = true;
    parent.result = dos::FindNext(&parent.search);
  }
  return 0;
}

}  // namespace zav
