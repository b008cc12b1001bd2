// Reading the archive the directory browser chose into the archive list.
//
// The reader takes the member headers of levels 0, 1 and 2 through the LZH
// library's header parser and applies the shell's own rules around it:
//   - the first header is the first method id ("-l" and then "h" or "z")
//     completed within the file's first 5000 bytes;
//   - method ids are not looked at, nor checksums and CRCs but for the
//     one case below;
//   - the list ends at a read error, the end-of-archive byte, a header of
//     level 1 or 2 whose byte 19 is not 20h unless its own checksum (level
//     1) or CRC (level 2) vouches for it (archivers of other systems keep
//     an attribute there), a level above 2, a header that does not fit the
//     2000-byte header buffer or is cut short or malformed, and a member
//     whose data runs past the end of the file; the members before it are
//     listed;
//   - members without a file name (directory entries) are skipped;
//   - a path with 8 or more separators is a layout the shell does not
//     support: the run ends with exit code 2;
//   - a path longer than 80 bytes is kept with its file name and a cut
//     directory part ending in ".../" (or, for a file name that alone is
//     too long, the name cut and ending in "..."), control bytes show as
//     '_'; either way flag 01h says that the stored path differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_entry.h"

namespace zav {

// How far the first header is looked for, and the longest header read.
inline constexpr int kHeaderSearchLimit = 5000;
inline constexpr int kHeaderBufferSize = 2000;

// Reads the archive named by CursorName (in the current directory) into
// ArchiveList, showing the progress on the header. Returns 0 with at least
// one member, the end sentinel in place and the block shrunk; non-zero,
// with the block released, when the file cannot be opened, holds no header
// or no member, or has a layout that ends the run (BrowserOutcome 2).
int ReadArchive();

// Looks for the first header of the open file from its start, as above.
// Returns 0 with the file positioned at the header, non-zero when none.
int FindFirstHeader(int handle);

// The path the member's header stores, uncut and unchanged (FFh and '\'
// separators as '/'), read again from the archive named by CurrentPath:
// what a command hands on for a member with flag 01h. False when the
// header cannot be read any more or is no longer the record's member (see
// MemberStillInPlace).
bool StoredMemberPath(const ArchiveEntry& entry, std::string* path);

// Whether the header at entry.headerOffset of the open archive file is
// still the member the record was made of: a header the reader lists,
// making a record of the same path, lengths and ratio and stamp text. The
// commands that copy or delete members check it first, so that an archive
// changed on disk since it was read is noticed instead of the wrong bytes
// being copied or the wrong member deleted.
bool MemberStillInPlace(int handle, const ArchiveEntry& entry);

// The records the reader makes of the archive at `path` as it is on disk
// now (flags 0 but for 01h, no comments), in the file's order, without
// drawing anything. False when the file cannot be opened, holds no header,
// or has a layout the shell does not support; *records then holds what
// was read before.
bool ReadArchiveRecords(const char* path, std::vector<ArchiveEntry>* records);

}  // namespace zav
