#include "archive/sort_archive_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "archive/archive_list.h"
#include "archive/member_path.h"
#include "dialogs/menus.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {

int ArchiveSortKey = kSortMembersByName;

namespace {

constexpr int kMenuFlipsDirectoriesFirst = 5;  // the sort menu's hidden G

// The record's bytes from a field on, as the byte strings the keys compare:
// (place, path) from the place byte, (ext, place, path) from ext.
const char* From(const ArchiveEntry& entry, size_t offset) {
  return reinterpret_cast<const char*>(&entry) + offset;
}

// (place, directory part) of a against b: root members first, then the
// directory parts byte by byte, a shorter one that the other begins with
// first.
int CompareDirectories(const ArchiveEntry& a, const ArchiveEntry& b) {
  if (a.place != b.place) return a.place < b.place ? -1 : 1;
  int common = std::memcmp(a.path, b.path, std::min(a.dirLength, b.dirLength));
  if (common != 0) return common;
  return a.dirLength == b.dirLength ? 0 : a.dirLength < b.dirLength ? -1 : 1;
}

// Whether a belongs after b, one function a key. strcmp compares unsigned
// bytes up to the NUL.
bool NameAfter(const ArchiveEntry& a, const ArchiveEntry& b) {
  return std::strcmp(From(a, offsetof(ArchiveEntry, place)),
                     From(b, offsetof(ArchiveEntry, place))) > 0;
}
bool ExtensionAfter(const ArchiveEntry& a, const ArchiveEntry& b) {
  return std::strcmp(From(a, offsetof(ArchiveEntry, ext)),
                     From(b, offsetof(ArchiveEntry, ext))) > 0;
}
bool SizeAfter(const ArchiveEntry& a, const ArchiveEntry& b) {
  return a.originalSize > b.originalSize;
}
bool DateAfter(const ArchiveEntry& a, const ArchiveEntry& b) {
  return std::strcmp(a.infoText + kRatioLength, b.infoText + kRatioLength) > 0;
}
bool ArchiveOrderAfter(const ArchiveEntry& a, const ArchiveEntry& b) {
  return a.headerOffset > b.headerOffset;
}
bool MatchesFirstAfter(const ArchiveEntry& a, const ArchiveEntry& b) {
  return (a.flags & kMemberHidden) && !(b.flags & kMemberHidden);
}

// Sorts the first n records, whole records moving, by the key's
// comparison (after the directories with `directories_first`).
template <bool (*KeyAfter)(const ArchiveEntry&, const ArchiveEntry&)>
void SortRecords(uint32_t n, bool directories_first) {
  auto after = [directories_first](const ArchiveEntry& a,
                                   const ArchiveEntry& b) {
    if (directories_first) {
      int directories = CompareDirectories(a, b);
      if (directories != 0) return directories > 0;
    }
    return KeyAfter(a, b);
  };
  std::sort(ArchiveList.entries, ArchiveList.entries + n,
            [&after](const ArchiveEntry& a, const ArchiveEntry& b) {
              return after(b, a);
            });
}

void SortByKey(int key, uint32_t n, bool directories_first) {
  switch (key) {
    case kSortMembersByName:
      return SortRecords<NameAfter>(n, directories_first);
    case kSortMembersByExtension:
      return SortRecords<ExtensionAfter>(n, directories_first);
    case kSortMembersBySize:
      return SortRecords<SizeAfter>(n, directories_first);
    case kSortMembersByDate:
      return SortRecords<DateAfter>(n, directories_first);
    case kSortMembersByArchiveOrder:
      return SortRecords<ArchiveOrderAfter>(n, directories_first);
    default:
      return SortRecords<MatchesFirstAfter>(n, false);
  }
}

}  // namespace

int SortArchiveList(int key, uint32_t n) {
  if (key == kAskSortKey) {
    int choice = ChooseFromMenu("[ ソート ]"_sj, SortMenu);
    if (choice == kMenuCancelled) return 1;
    if (choice == kMenuFlipsDirectoriesFirst) {
      Settings.LZH_DIR ^= 1;
      key = ArchiveSortKey;
    } else {
      key = ArchiveSortKey = choice + 1;
    }
  }
  // Archive order is the file's whatever LZH_DIR says.
  const bool directories_first =
      Settings.LZH_DIR != 0 && key < kSortMembersByArchiveOrder;
  const bool count_separators = key == kSortMembersByName ||
                                key == kSortMembersByExtension ||
                                Settings.LZH_DIR != 0;
  if (count_separators)
    for (uint32_t i = 0; i <= n; ++i) CountSeparators(ArchiveList[i].path, true);
  SortByKey(key, n, directories_first);
  if (count_separators)
    for (uint32_t i = 0; i <= n; ++i) RestoreSeparators(ArchiveList[i].path);
  return 0;
}

}  // namespace zav
