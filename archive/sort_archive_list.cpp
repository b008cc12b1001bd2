#include "archive/sort_archive_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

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

// The next gap of the comb: shrunk by 10/13 down to 13, then 1; 9 and 10
// become 11.
uint32_t NextGap(uint32_t gap) {
  gap = gap > 13 ? static_cast<uint32_t>(uint64_t{gap} * 10 / 13) : 1;
  return gap == 9 || gap == 10 ? 11 : gap;
}

template <bool (*KeyAfter)(const ArchiveEntry&, const ArchiveEntry&)>
void CombSort(uint32_t n, bool directories_first) {
  if (n < 2) return;
  auto after = [directories_first](const ArchiveEntry& a,
                                   const ArchiveEntry& b) {
    if (directories_first) {
      int directories = CompareDirectories(a, b);
      if (directories != 0) return directories > 0;
    }
    return KeyAfter(a, b);
  };
  uint32_t gap = n;
  bool exchanged;
  do {
    gap = NextGap(gap);
    exchanged = false;
    for (uint32_t i = 0; i + gap < n; ++i) {
      if (after(ArchiveList[i], ArchiveList[i + gap])) {
        std::swap(ArchiveList[i], ArchiveList[i + gap]);
        exchanged = true;
      }
    }
  } while (exchanged || gap > 1);
}

void SortByKey(int key, uint32_t n, bool directories_first) {
  switch (key) {
    case kSortMembersByName:
      return CombSort<NameAfter>(n, directories_first);
    case kSortMembersByExtension:
      return CombSort<ExtensionAfter>(n, directories_first);
    case kSortMembersBySize:
      return CombSort<SizeAfter>(n, directories_first);
    case kSortMembersByDate:
      return CombSort<DateAfter>(n, directories_first);
    case kSortMembersByArchiveOrder:
      return CombSort<ArchiveOrderAfter>(n, directories_first);
    default:
      return CombSort<MatchesFirstAfter>(n, false);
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
