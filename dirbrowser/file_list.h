// The directory list: the records of the listed directory in one block,
// the path specification that was listed, the pattern in effect, the marks
// and their totals.
//
// The block holds FileList.count records back to back (record i at
// entries[i]); entries is nullptr when there is no block. It is taken with
// room for as many records as a listing can hold while a directory is read
// and shrunk to the records read right after, so that child programs find
// the memory free. Between commands: "." is never listed; ".." is listed
// as "..\" in every directory but a root; a marked entry is never a
// directory; MarkedCount and MarkedBytes are the count and the size sum of
// the marked entries; count <= capacity.
#pragma once

#include <cstdint>

#include "dirbrowser/file_entry.h"

namespace zav {

// The most records a listing holds: ordinals and counts are 16-bit.
inline constexpr int kMostListEntries = 65535;

struct FileListBlock {
  FileEntry* entries = nullptr;
  uint16_t capacity = 0;
  uint16_t count = 0;
  FileEntry& operator[](int index) { return entries[index]; }
};
extern FileListBlock FileList;

// The listed path specification: drive, colon, backslash, the directories
// each followed by a backslash, then the file pattern (or the name of the
// archive handed to the main loop). NUL-terminated.
inline constexpr int kCurrentPathSize = 80;
extern char CurrentPath[kCurrentPathSize];

// Length of the drive and directory part of CurrentPath, its trailing
// backslash included (3 for a root).
extern uint8_t DirPartLength;

// The pattern in effect for listings, "*.*" by default, at most 12 bytes.
inline constexpr int kPatternSize = 14;
inline constexpr int kPatternMaxText = 12;
extern char CurrentPattern[kPatternSize];

// The name (as FileEntry.name holds it) the cursor goes to after the next
// read; "" for the first entry; kKeepCursorIndex to keep the cursor's index.
// The archive reader finds the archive's bare name here.
extern char CursorName[kEntryNameSize];
inline constexpr char kKeepCursorIndex = 0x01;

// The selection totals, shared with the archive browser while it runs
// (an archive may hold more than 65,535 members, so the count is 32-bit).
// The byte total is kept wide so that it stays exact however much is
// marked; the status row shows it in K or M when it does not fit its
// field, and ShownBytes saturates a byte count at 4,294,967,295 for fields
// that keep MS-DOS's 32 bits.
extern uint32_t MarkedCount;
extern uint64_t MarkedBytes;
inline uint32_t ShownBytes(uint64_t bytes) {
  return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

// Set when a comment of the list was edited and the directory's comment
// file must be written again.
extern uint8_t CommentsDirty;

// An entry's size in full. FileEntry.size saturates at 4,294,967,295, as
// MS-DOS's find data does; the read keeps the sizes of the files of 4 GiB
// and more beside the list, by ordinal, so that screens, marks and the
// size order use the real ones.
uint64_t EntrySize(const FileEntry& entry);

// The read stopped at the list's capacity with entries left unlisted.
extern bool ListCut;

// Releases the previous block, if any, and takes a new one with room for
// kMostListEntries records. Returns FileList.capacity, 0 when no memory
// is left (then there is no block).
int AllocateListBlock();

// Gives the block back; nothing happens when there is none.
void ReleaseListBlock();

// Fills the block with a record for each entry matching the path spec
// (ordinary, read-only and archive files and directories; "." skipped),
// in the order MS-DOS returns them, stopping at `capacity` records. Sets
// FileList.count and ListCut, clears MarkedCount and MarkedBytes; returns
// the count (0 when nothing matches or the path cannot be searched).
int ReadDirectory(const char* spec, FileEntry* block, int capacity);

// After a read of at least one entry, with the listed directory current:
// clears CommentsDirty, shrinks the block to the records read, sorts them
// by SEL_SORT and attaches the comments of the directory's comment file.
void FinishListRead();

}  // namespace zav
