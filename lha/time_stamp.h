// Time stamps of members and files.
//
// A member's time is what its header holds. Level 2 and 3 headers hold a
// Unix time (seconds since 1970, UTC); level 0 and 1 headers hold MS-DOS
// date and time words (local time, two-second steps, 1980 to 2107), and
// those from Unix archivers a Unix time as well, in the 54h extended
// header or in the fields LHa for UNIX appends to a level-0 header. The
// Unix time is the exact one and is preferred wherever it is present.
//
// Files carry DOS words too (dos::FindData); a stamp here is the two words
// in one number, date << 16 | time, which compares in time order
// (dos::DosStampOf and dos::SecondsOfDosStamp convert).
#pragma once

#include <cstdint>
#include <optional>

#include "lzh/header.h"

namespace lha {

// The member's moment in seconds since 1970 (UTC): its Unix time, else its
// DOS words read as the local time they are; none when it has neither (or
// only the empty DOS stamp 0).
std::optional<int64_t> MemberTime(const lzh::MemberHeader& header);

// The member's time as a DOS stamp (the Unix time converted, else the DOS
// words); 0 when it has neither.
uint32_t MemberStamp(const lzh::MemberHeader& header);

}  // namespace lha
