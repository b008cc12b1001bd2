// The archive list: the members of the open archive, one ArchiveEntry each,
// back to back in one block (record i at entries[i]), and the selection's
// third total.
//
// While the archive is read the block grows as members come, always with
// one record more than `capacity` for the end sentinel; once read it is
// shrunk to count + 1 records, so each member costs 160 bytes and nothing
// else. Between commands of the archive browser:
//   - records 0 to shown - 1 are the members on display; records shown to
//     count - 1 lie outside the search pattern (flag 20h) and are unmarked;
//   - the record at index shown is the end sentinel: its first path byte
//     is NUL (the byte it held is kept while the list is narrowed);
//   - 0 <= cursor < shown, and top <= cursor;
//   - MarkedCount, MarkedBytes and MarkedPackedBytes are the count, the
//     original sizes and the space (header and packed data) of the shown
//     records with flag 80h.
#pragma once

#include <cstdint>

#include "archive/archive_entry.h"

namespace zav {

struct ArchiveListBlock {
  ArchiveEntry* entries = nullptr;
  uint32_t capacity = 0;  // records, the sentinel's not counted
  uint32_t count = 0;
  uint32_t shown = 0;
  uint32_t cursor = 0;
  uint32_t top = 0;
  ArchiveEntry& operator[](uint32_t index) { return entries[index]; }
};
extern ArchiveListBlock ArchiveList;

// The space the marked members take in the archive (kept wide, shown
// saturated as MarkedBytes is).
extern uint64_t MarkedPackedBytes;

// Releases any block and takes one for `records` members and the
// sentinel. Returns the capacity, 0 when no memory is left (no block).
uint32_t AllocateArchiveBlock(uint32_t records);

// Doubles the capacity, records kept. False when no memory is left (the
// block stays as it was).
bool GrowArchiveBlock();

// Shrinks the block to count + 1 records; a block that cannot be shrunk
// stays as it is.
void ShrinkArchiveBlock();

// Gives the block back; nothing happens when there is none.
void ReleaseArchiveBlock();

}  // namespace zav
