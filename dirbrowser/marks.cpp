#include "dirbrowser/marks.h"

#include "dirbrowser/file_list.h"

namespace zav {

void ToggleMark(int index) {
  FileEntry& entry = FileList[index];
  if (IsDirectory(entry)) return;
  entry.flags ^= kEntryMarked;
  if (IsMarked(entry)) {
    ++MarkedCount;
    MarkedBytes += EntrySize(entry);
  } else {
    --MarkedCount;
    MarkedBytes -= EntrySize(entry);
  }
}

void InvertAllMarks() {
  MarkedCount = 0;
  MarkedBytes = 0;
  for (int i = 0; i < FileList.count; ++i) {
    FileEntry& entry = FileList[i];
    if (IsDirectory(entry)) continue;
    entry.flags ^= kEntryMarked;
    if (IsMarked(entry)) {
      ++MarkedCount;
      MarkedBytes += EntrySize(entry);
    }
  }
}

void ClearAllMarks() {
  MarkedCount = 0;
  MarkedBytes = 0;
  for (int i = 0; i < FileList.count; ++i) FileList[i].flags &= ~kEntryMarked;
}

}  // namespace zav
