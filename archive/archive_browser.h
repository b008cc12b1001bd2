// The archive browser: the screen of the open archive's members and the key
// loop that pages, sorts, narrows, marks, edits comments and starts the
// commands on them. The list and its totals are in archive/archive_list.h,
// the screen's rows in archive/archive_screen.h.
#pragma once

#include <cstdint>

#include "archive/archive_entry.h"

namespace zav {

// The search pattern in force, at most 12 characters; "*.*" at the start.
inline constexpr int kArchivePatternSize = 13;
extern char ArchivePattern[kArchivePatternSize];

// The first path byte of the record at index ArchiveList.shown while that
// record serves as the end sentinel of a narrowed list.
extern char SavedSentinelByte;

// The file-name part of the cursor member's path, refreshed before every
// key: what the member commands name in the work directory.
extern char CurrentMemberName[kMemberPathSize];

// Runs the archive browser on the list ReadArchive built. Returns 0 to end
// the run (the user quit, or left the archive in nested mode), 1 to go back
// to the directory browser (the list released, the cursor to go on the
// archive).
int RunArchiveBrowser();

}  // namespace zav
