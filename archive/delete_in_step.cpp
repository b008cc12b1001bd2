#include "archive/delete_in_step.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/filter_archive_list.h"
#include "archive/sort_archive_list.h"
#include "console/kanji_text.h"
#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"

namespace zav {
namespace {

constexpr uint32_t kBehindAll = 0x0FFFFFFF;

bool SameMember(const ArchiveEntry& a, const ArchiveEntry& b) {
  return a.headerOffset == b.headerOffset &&
         a.headerLength == b.headerLength && a.packedSize == b.packedSize &&
         a.originalSize == b.originalSize && a.dirLength == b.dirLength &&
         std::strcmp(a.path, b.path) == 0 &&
         std::strcmp(a.infoText, b.infoText) == 0;
}

}  // namespace

void BringListInStep() {
  if (MarkedCount == 0) {
    ArchiveList[ArchiveList.cursor].flags |= kMemberMarked;
    MarkedCount = 1;
  }
  if (ArchiveList.shown != ArchiveList.count)
    ArchiveList[ArchiveList.shown].path[0] = SavedSentinelByte;
  // The first member's offset, where the members left start again; then
  // one sort into the file's order puts the deleted ones behind them all.
  uint32_t position = UINT32_MAX;
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    const uint32_t offset = ArchiveList[i].headerOffset;  // packed: by value
    if (offset < position) position = offset;
  }
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    if (IsMarked(ArchiveList[i])) ArchiveList[i].headerOffset = kBehindAll;
  SortArchiveList(kSortMembersByArchiveOrder, ArchiveList.count);
  ArchiveList.count -= MarkedCount;
  ArchiveList.shown -= MarkedCount;
  MarkedCount = 0;
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    ArchiveList[i].headerOffset = position;
    position += static_cast<uint32_t>(MemberSpace(ArchiveList[i]));
  }
  SortArchiveList(kSortMatchesFirst, ArchiveList.count);
  SavedSentinelByte = ArchiveList[ArchiveList.shown].path[0];
  if (ArchiveList.shown != 0) {
    ArchiveList[ArchiveList.shown].path[0] = '\0';
    SortArchiveList(ArchiveSortKey, ArchiveList.shown);
  }
  ArchiveList.cursor = ArchiveList.top = 0;
}

bool ListAgreesWithArchive() {
  std::vector<ArchiveEntry> on_disk;
  if (!ReadArchiveRecords(CurrentPath, &on_disk))
    return ArchiveList.count == 0 && on_disk.empty();
  if (on_disk.size() != ArchiveList.count) return false;
  std::vector<const ArchiveEntry*> listed;
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    listed.push_back(&ArchiveList[i]);
  std::sort(listed.begin(), listed.end(),
            [](const ArchiveEntry* a, const ArchiveEntry* b) {
              return a->headerOffset < b->headerOffset;
            });
  for (size_t i = 0; i < on_disk.size(); ++i) {
    ArchiveEntry record = *listed[i];
    if (listed[i] == &ArchiveList[ArchiveList.shown])
      record.path[0] = SavedSentinelByte;  // the end sentinel of a narrowing
    if (!SameMember(on_disk[i], record)) return false;
  }
  return true;
}

void ReadArchiveAgain() {
  // Edited, the list's comments are the ones to keep, an erased one too:
  // the reading imports the archive's old comment list.
  std::unordered_multimap<std::string, std::string> comments;
  if (CommentsDirty)
    for (uint32_t i = 0; i < ArchiveList.count; ++i)
      comments.emplace(ListedPath(i), ArchiveList[i].comment);
  ReleaseArchiveBlock();
  // The reader opens the archive by its name in the current directory,
  // which is the archive's.
  CopyWithoutSplitting(CursorName, CurrentPath + DirPartLength,
                       kEntryNameSize - 1);
  if (ReadArchive() != 0) return;
  for (uint32_t i = 0; i < ArchiveList.count; ++i) {
    auto kept = comments.find(ArchiveList[i].path);
    if (kept == comments.end()) continue;
    std::strcpy(ArchiveList[i].comment, kept->second.c_str());
    comments.erase(kept);
  }
  ArchiveList.shown = ArchiveList.count;
  SortArchiveList(ArchiveSortKey, ArchiveList.shown);
  if (std::strcmp(ArchivePattern, "*.*") != 0) {
    std::strcpy(InputBuffer, ArchivePattern);
    if (FilterArchiveList() != 0)
      SortArchiveList(ArchiveSortKey, ArchiveList.shown);
    else
      std::strcpy(ArchivePattern, "*.*");
  }
}

}  // namespace zav
