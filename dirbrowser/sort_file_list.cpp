#include "dirbrowser/sort_file_list.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "console/kanji_text.h"
#include "dirbrowser/file_list.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

// The first '.' of a name that is a character of its own (a lead byte
// takes the byte after it along); nullptr when there is none. FindFirstChar
// answers the same as a position; this pointer form runs twice in every
// comparison of the extension sort, which it keeps a fifth faster.
const char* FirstDot(const char* name) {
  for (const char* at = name; *at != '\0'; ++at) {
    if (IsLeadByte(static_cast<uint8_t>(*at)) && at[1] != '\0')
      ++at;
    else if (*at == '.')
      return at;
  }
  return nullptr;
}

// The extension order's key: a name that begins with '.' (the parent
// "..\") is 01h and the name, a name without '.' is 02h and the name, any
// other its text from the first '.' on and then the whole name (A.COM gives
// .COMA.COM), so "..", then names without extension, then extensions. The
// key is read in place: its head, then the name.
const char* ExtensionHead(const char* name) {
  const char* dot = FirstDot(name);
  return dot == name ? "\x01" : dot == nullptr ? "\x02" : dot;
}

// Byte-wise, as unsigned bytes, up to the first difference or the end.
int CompareExtensionKeys(const char* name_a, const char* name_b) {
  const char* head_a = ExtensionHead(name_a);
  const char* head_b = ExtensionHead(name_b);
  // Heads of one length (".TXT" and ".DOC"): the heads decide, then the
  // names (strcmp and memcmp compare unsigned bytes).
  size_t length = std::strlen(head_a);
  if (length == std::strlen(head_b)) {
    int heads = std::memcmp(head_a, head_b, length);
    return heads != 0 ? heads : std::strcmp(name_a, name_b);
  }
  auto a = reinterpret_cast<const uint8_t*>(head_a);
  auto b = reinterpret_cast<const uint8_t*>(head_b);
  bool a_in_name = false, b_in_name = false;
  for (;; ++a, ++b) {
    if (*a == 0 && !a_in_name) {
      a = reinterpret_cast<const uint8_t*>(name_a);
      a_in_name = true;
    }
    if (*b == 0 && !b_in_name) {
      b = reinterpret_cast<const uint8_t*>(name_b);
      b_in_name = true;
    }
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == 0) return 0;
  }
}

// Date word in the high half, time word in the low, taken as signed.
int32_t Stamp(const FileEntry& entry) {
  return static_cast<int32_t>(static_cast<uint32_t>(entry.date) << 16 |
                              entry.time);
}

// Whether a belongs after b, one function a key. Names and keys compare
// byte-wise as unsigned bytes (strcmp does), a prefix first.
bool NameAfter(const FileEntry& a, const FileEntry& b) {
  return std::strcmp(a.name, b.name) > 0;
}
bool ExtensionAfter(const FileEntry& a, const FileEntry& b) {
  return CompareExtensionKeys(a.name, b.name) > 0;
}
bool SizeAfter(const FileEntry& a, const FileEntry& b) {
  return EntrySize(a) > EntrySize(b);
}
bool DateAfter(const FileEntry& a, const FileEntry& b) {
  return Stamp(a) > Stamp(b);
}
bool OrdinalAfter(const FileEntry& a, const FileEntry& b) {
  return a.ordinal > b.ordinal;
}

// The next gap of the comb: shrunk by 10/13 down to 13, then 1; 9 and 10
// become 11.
int NextGap(int gap) {
  gap = gap > 13 ? static_cast<int>(int64_t{gap} * 10 / 13) : 1;
  return gap == 9 || gap == 10 ? 11 : gap;
}

// The comb sort with the key's comparison; with `directories_first` a
// directory comes before a file whatever the key says.
template <bool (*KeyAfter)(const FileEntry&, const FileEntry&)>
void CombSort(bool directories_first) {
  const int count = FileList.count;
  if (count < 2) return;
  auto after = [directories_first](const FileEntry& a, const FileEntry& b) {
    if (directories_first && IsDirectory(a) != IsDirectory(b))
      return IsDirectory(b);
    return KeyAfter(a, b);
  };
  int gap = count;
  bool exchanged;
  do {
    gap = NextGap(gap);
    exchanged = false;
    for (int i = 0; i + gap < count; ++i) {
      if (after(FileList[i], FileList[i + gap])) {
        std::swap(FileList[i], FileList[i + gap]);
        exchanged = true;
      }
    }
  } while (exchanged || gap > 1);
}

}  // namespace

void SortFileList(int key) {
  const bool directories_first = Settings.SEL_DIR != 0;
  switch (key) {
    case kSortByName:
      return CombSort<NameAfter>(directories_first);
    case kSortByExtension:
      return CombSort<ExtensionAfter>(directories_first);
    case kSortBySize:
      return CombSort<SizeAfter>(directories_first);
    case kSortByDate:
      return CombSort<DateAfter>(directories_first);
    default:
      return CombSort<OrdinalAfter>(directories_first);
  }
}

}  // namespace zav
