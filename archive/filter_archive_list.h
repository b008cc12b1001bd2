// Narrowing the archive list to the members whose file name matches a
// wildcard pattern, and marking the members a pattern names.
//
// Names are matched without regard to the case of ASCII letters, as the
// MS-DOS archivers matched them (archives made on Unix hold lower-case
// names, patterns are typed in upper case).
#pragma once

#include <cstdint>
#include <string>

#include "outside/wildcard_template.h"

namespace zav {

// Narrows the list to the records whose file-name part (the directories
// are not matched) matches the pattern in InputBuffer: the matches first
// and shown, the others behind them with flag 20h, the end sentinel after
// the matches and ArchivePattern = the pattern. Returns 1 when at least one
// record matched; 0 after message 23 and the wait pop-up when none did,
// the list then as it was.
int FilterArchiveList();

// The path of record `index` as the archive stores it: while the list is
// narrowed, the end sentinel's with its first byte (SavedSentinelByte) put
// back in front.
std::string ListedPath(uint32_t index);

// MarkByPattern's walk of the archive list: marks every shown member not
// marked yet whose path's first 14 bytes (a member in a directory with its
// directory part in front) match the pattern, adding to the three totals.
void MarkMatchingMembers(const uint8_t pattern[kTemplateSize]);

}  // namespace zav
