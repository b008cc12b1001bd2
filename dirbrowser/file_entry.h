// One directory entry of the directory list: a 64-byte record.
//
//   offset  width  field
//    0       2     ordinal   1-based place in the order MS-DOS returned it
//    2       2     flags     bit 0 marked; 0 after reading
//    4      37     comment   NUL-terminated, at most 32 bytes of text
//   41       1     attrib    01h read-only, 10h directory, 20h archive
//   42       2     time      hour 5 bits, minute 6, seconds / 2 5
//   44       2     date      years since 1980 7 bits, month 4, day 5
//   46       4     size      bytes (0 for a directory)
//   50      14     name      the 8.3 name in upper case, NUL-terminated; a
//                            directory's name ends in a backslash ("SUB\",
//                            the parent "..\"); the last two bytes are 0
//
// The 22 bytes from attrib to the end of the name are laid out as MS-DOS's
// find data holds attribute, time, date, size and name, so a found entry is
// copied into its record as one block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zav {

inline constexpr uint16_t kEntryMarked = 0x0001;
inline constexpr int kCommentSize = 37;
inline constexpr int kCommentMaxText = 32;
inline constexpr int kEntryNameSize = 14;

#pragma pack(push, 1)
struct FileEntry {
  uint16_t ordinal;
  uint16_t flags;
  char comment[kCommentSize];
  uint8_t attrib;
  uint16_t time;
  uint16_t date;
  uint32_t size;
  char name[kEntryNameSize];
};
#pragma pack(pop)

static_assert(sizeof(FileEntry) == 64);
static_assert(offsetof(FileEntry, ordinal) == 0);
static_assert(offsetof(FileEntry, flags) == 2);
static_assert(offsetof(FileEntry, comment) == 4);
static_assert(offsetof(FileEntry, attrib) == 41);
static_assert(offsetof(FileEntry, time) == 42);
static_assert(offsetof(FileEntry, date) == 44);
static_assert(offsetof(FileEntry, size) == 46);
static_assert(offsetof(FileEntry, name) == 50);

// The block copied from the find data: attribute to the name's last byte.
inline constexpr size_t kFoundEntryBytes = 22;

inline bool IsDirectory(const FileEntry& entry) {
  return (entry.attrib & 0x10) != 0;
}
inline bool IsMarked(const FileEntry& entry) {
  return (entry.flags & kEntryMarked) != 0;
}
// The parent entry "..\".
inline bool IsParentEntry(const FileEntry& entry) {
  return entry.name[0] == '.' && entry.name[1] == '.' && entry.name[2] == '\\';
}

}  // namespace zav
