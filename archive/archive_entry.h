// One member of the open archive: a 160-byte record (ten paragraphs).
//
//   offset  width  field
//    0       1     flags         80h marked; 20h outside the search pattern;
//                                10h the cursor line (only while a page is
//                                drawn); 01h the path is not the stored one
//                                byte for byte (cut to fit, or control
//                                bytes shown as '_'); 0 after reading
//    1       3     ext           the first three characters after the last
//                                '.' of the file name, blank-filled
//    4       1     place         1 at the archive root, 2 inside a directory;
//                                directly before the path, so a comparison
//                                from here puts root members first
//    5      81     path          directories each followed by '/', then the
//                                file name; NUL-terminated, blanks after the
//                                NUL up to byte 80
//   86       1     dirLength     bytes of the directory part with its last
//                                '/'; the file name starts here
//   87      22     infoText      ratio (7 characters) and stamp (14), NUL
//  109       4     headerOffset  file offset of the member's header
//  113       2     headerLength  the whole header, extended headers included
//  115       4     originalSize  bytes unpacked
//  119       4     packedSize    the packed data alone; the member takes
//                                headerLength + packedSize bytes of the file
//  123      33     comment       NUL-terminated, at most 32 bytes of text
//  156       4     (unused)
//
// Invariants after reading: path holds at most 7 '/' and no byte below 20h
// but its NUL; dirLength is the position after its last '/' (0 without
// one); place is 1 exactly when dirLength is 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zav {

inline constexpr uint8_t kMemberMarked = 0x80;
inline constexpr uint8_t kMemberHidden = 0x20;  // outside the pattern
inline constexpr uint8_t kMemberCursor = 0x10;
inline constexpr uint8_t kMemberPathAltered = 0x01;

inline constexpr int kMemberPathSize = 81;
inline constexpr int kMemberPathMax = 80;
inline constexpr int kInfoTextSize = 22;
inline constexpr int kRatioLength = 7;  // infoText: the stamp follows
inline constexpr int kMemberCommentSize = 33;
inline constexpr int kMemberCommentMax = 32;
inline constexpr int kMostSeparators = 7;

#pragma pack(push, 1)
struct ArchiveEntry {
  uint8_t flags;
  char ext[3];
  uint8_t place;
  char path[kMemberPathSize];
  uint8_t dirLength;
  char infoText[kInfoTextSize];
  uint32_t headerOffset;
  uint16_t headerLength;
  uint32_t originalSize;
  uint32_t packedSize;
  char comment[kMemberCommentSize];
  uint8_t unused[4];
};
#pragma pack(pop)

static_assert(sizeof(ArchiveEntry) == 160);
static_assert(offsetof(ArchiveEntry, flags) == 0);
static_assert(offsetof(ArchiveEntry, ext) == 1);
static_assert(offsetof(ArchiveEntry, place) == 4);
static_assert(offsetof(ArchiveEntry, path) == 5);
static_assert(offsetof(ArchiveEntry, dirLength) == 86);
static_assert(offsetof(ArchiveEntry, infoText) == 87);
static_assert(offsetof(ArchiveEntry, headerOffset) == 109);
static_assert(offsetof(ArchiveEntry, headerLength) == 113);
static_assert(offsetof(ArchiveEntry, originalSize) == 115);
static_assert(offsetof(ArchiveEntry, packedSize) == 119);
static_assert(offsetof(ArchiveEntry, comment) == 123);

inline bool IsMarked(const ArchiveEntry& entry) {
  return (entry.flags & kMemberMarked) != 0;
}
// The file-name part of the path.
inline const char* MemberName(const ArchiveEntry& entry) {
  return entry.path + entry.dirLength;
}
// The space the member takes in the archive.
inline uint64_t MemberSpace(const ArchiveEntry& entry) {
  return uint64_t{entry.headerLength} + entry.packedSize;
}

}  // namespace zav
