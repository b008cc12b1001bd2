#include "dirbrowser/sort_file_list.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "dirbrowser/file_list.h"
#include "dirbrowser/name_text.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

// The extension order's key: a name that begins with '.' (the parent
// "..\") is 01h and the name, a name without '.' is 02h and the name, any
// other its text from the first '.' on and then the whole name (A.COM gives
// .COMA.COM), so "..", then names without extension, then extensions. The
// key is read from the name in place: its head, then the name.
struct ExtensionKey {
  const char* head;
  size_t head_length;
  const char* name;

  explicit ExtensionKey(const char* entry_name) : name(entry_name) {
    int dot = FindFirstChar(name, '.');
    if (dot == 0 || dot == 1) {
      head = dot == 1 ? "\x01" : "\x02";
      head_length = 1;
    } else {
      head = name + dot - 1;
      head_length = std::strlen(head);
    }
  }
  uint8_t operator[](size_t i) const {
    return static_cast<uint8_t>(i < head_length ? head[i]
                                                : name[i - head_length]);
  }
};

// Byte-wise, as unsigned bytes, up to the first difference or the end.
int Compare(const ExtensionKey& a, const ExtensionKey& b) {
  for (size_t i = 0;; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0) return 0;
  }
}

// Date word in the high half, time word in the low, taken as signed.
int32_t Stamp(const FileEntry& entry) {
  return static_cast<int32_t>(static_cast<uint32_t>(entry.date) << 16 |
                              entry.time);
}

// Whether a belongs after b.
bool ComesAfter(const FileEntry& a, const FileEntry& b, int key) {
  if (Settings.SEL_DIR && IsDirectory(a) != IsDirectory(b))
    return IsDirectory(b);
  switch (key) {
    case kSortByName:
      return std::strcmp(a.name, b.name) > 0;
    case kSortByExtension:
      return Compare(ExtensionKey(a.name), ExtensionKey(b.name)) > 0;
    case kSortBySize:
      return a.size > b.size;
    case kSortByDate:
      return Stamp(a) > Stamp(b);
    default:
      return a.ordinal > b.ordinal;
  }
}

// The next gap of the comb: shrunk by 10/13 down to 13, then 1; 9 and 10
// become 11.
int NextGap(int gap) {
  gap = gap > 13 ? static_cast<int>(int64_t{gap} * 10 / 13) : 1;
  return gap == 9 || gap == 10 ? 11 : gap;
}

}  // namespace

void SortFileList(int key) {
  const int count = FileList.count;
  if (count < 2) return;
  int gap = count;
  bool exchanged;
  do {
    gap = NextGap(gap);
    exchanged = false;
    for (int i = 0; i + gap < count; ++i) {
      if (ComesAfter(FileList[i], FileList[i + gap], key)) {
        std::swap(FileList[i], FileList[i + gap]);
        exchanged = true;
      }
    }
  } while (exchanged || gap > 1);
}

}  // namespace zav
