#include "archive/archive_marks.h"

#include "archive/archive_list.h"
#include "dirbrowser/file_list.h"

namespace zav {
namespace {

void Count(const ArchiveEntry& entry) {
  ++MarkedCount;
  MarkedBytes += entry.originalSize;
  MarkedPackedBytes += MemberSpace(entry);
}

}  // namespace

void ClearMarkTotals() {
  MarkedCount = 0;
  MarkedBytes = 0;
  MarkedPackedBytes = 0;
}

void ToggleMemberMark(uint32_t index) {
  ArchiveEntry& entry = ArchiveList[index];
  if (IsMarked(entry)) {
    --MarkedCount;
    MarkedBytes -= entry.originalSize;
    MarkedPackedBytes -= MemberSpace(entry);
  } else {
    Count(entry);
  }
  entry.flags ^= kMemberMarked;
}

void ClearMemberMarks(uint32_t n) {
  ClearMarkTotals();
  for (uint32_t i = 0; i < n; ++i) ArchiveList[i].flags &= ~kMemberMarked;
}

void InvertMemberMarks() {
  ClearMarkTotals();
  for (uint32_t i = 0; i < ArchiveList.shown; ++i) {
    ArchiveEntry& entry = ArchiveList[i];
    entry.flags ^= kMemberMarked;
    if (IsMarked(entry)) Count(entry);
  }
}

}  // namespace zav
