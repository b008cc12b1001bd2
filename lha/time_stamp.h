// Time stamps of members and files.
//
// Files carry MS-DOS date and time words (local time, two-second steps);
// level 0 and 1 headers hold the same words, level 2 headers a Unix time
// (seconds since 1970, UTC). A stamp here is the two words in one number,
// date << 16 | time, which compares in time order (dos::DosStampOf and
// dos::SecondsOfDosStamp convert between the two).
#pragma once

#include <cstdint>

#include "lzh/header.h"

namespace lha {

// The member's stamp: its DOS words, or its Unix time converted; 0 when it
// has neither.
uint32_t MemberStamp(const lzh::MemberHeader& header);

}  // namespace lha
