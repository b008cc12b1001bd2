#include "dirbrowser/file_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "dirbrowser/comment_file.h"
#include "dirbrowser/sort_file_list.h"
#include "platform/msdos/drives.h"
#include "startup/settings_block.h"

namespace zav {

FileListBlock FileList;
char CurrentPath[kCurrentPathSize];
uint8_t DirPartLength = 0;
char CurrentPattern[kPatternSize] = "*.*";
char CursorName[kEntryNameSize];
uint32_t MarkedCount = 0;
uint64_t MarkedBytes = 0;
uint8_t CommentsDirty = 0;
bool ListCut = false;

namespace {

constexpr uint32_t kSaturatedSize = 0xFFFFFFFF;

// The full sizes of the entries whose size field saturated, by ordinal, in
// the order of the read.
std::vector<std::pair<uint16_t, uint64_t>> large_sizes;

// Ordinary, read-only and archive files and directories: hidden, system
// and volume entries are never listed.
constexpr uint8_t kListedAttributes = 0x11;

}  // namespace

int AllocateListBlock() {
  ReleaseListBlock();
  // Only the pages records are written to are ever taken from the host.
  void* block = std::malloc(sizeof(FileEntry) * kMostListEntries);
  if (block == nullptr) return 0;
  FileList.entries = static_cast<FileEntry*>(block);
  FileList.capacity = kMostListEntries;
  return FileList.capacity;
}

void ReleaseListBlock() {
  std::free(FileList.entries);
  FileList.entries = nullptr;
  FileList.capacity = 0;
  FileList.count = 0;
}

int ReadDirectory(const char* spec, FileEntry* block, int capacity) {
  int count = 0;
  dos::FindData found;
  large_sizes.clear();
  int result = dos::FindFirst(spec, kListedAttributes, &found);
  for (; result == 0 && count < capacity; result = dos::FindNext(&found)) {
    if (std::strcmp(found.name, ".") == 0) continue;
    FileEntry& entry = block[count++];
    entry.ordinal = static_cast<uint16_t>(count);
    entry.flags = 0;
    entry.comment[0] = '\0';
    std::memcpy(&entry.attrib, &found.attribute, kFoundEntryBytes);
    entry.name[12] = entry.name[13] = '\0';
    if (IsDirectory(entry)) std::strcat(entry.name, "\\");
    if (entry.size == kSaturatedSize)
      large_sizes.emplace_back(entry.ordinal, dos::FindEntrySize(found));
  }
  // The find that stopped the loop answered one more entry.
  ListCut = count == capacity && result == 0;
  FileList.count = static_cast<uint16_t>(count);
  MarkedCount = 0;
  MarkedBytes = 0;
  return count;
}

uint64_t EntrySize(const FileEntry& entry) {
  if (entry.size != kSaturatedSize) return entry.size;
  auto found = std::lower_bound(
      large_sizes.begin(), large_sizes.end(), entry.ordinal,
      [](const auto& large, uint16_t ordinal) { return large.first < ordinal; });
  return found != large_sizes.end() && found->first == entry.ordinal
             ? found->second
             : entry.size;
}

void FinishListRead() {
  if (FileList.count == 0) return;
  CommentsDirty = 0;
  // A block that cannot be shrunk stays as it is.
  if (void* shrunk =
          std::realloc(FileList.entries, sizeof(FileEntry) * FileList.count))
    FileList.entries = static_cast<FileEntry*>(shrunk);
  SortFileList(Settings.SEL_SORT);
  ReadComments();
}

}  // namespace zav
