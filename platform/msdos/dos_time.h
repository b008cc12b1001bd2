// MS-DOS date and time words and host time stamps (platform/msdos only).
//
// Time word: hour (bits 15-11), minute (10-5), seconds / 2 (4-0).
// Date word: years since 1980 (bits 15-9), month (8-5), day (4-0).
// Both are local time under the TZ of the environment.
#pragma once

#include <time.h>

#include <cstdint>

namespace dos::host {

// Makes the C library's conversions follow the TZ of the environment.
// tzset() reads the zone again, and without TZ it looks at /etc/localtime
// on every call: a listing converts a time per entry, so the zone is read
// again only when TZ is not what it was at the last conversion.
void FollowTimeZone();

// Seconds since 1970-01-01 UTC to the two words. Moments before 1980 clamp
// to 1980-01-01 00:00:00, moments after 2107 to 2107-12-31 23:59:58.
void ToDosStamp(int64_t seconds, uint16_t* time, uint16_t* date);

// The two words back to seconds since 1970 (local time; an hour that
// occurs twice when summer time ends is taken with the offset after the
// change, one skipped when it starts names the moment after it).
// Out-of-range fields are normalised ("month 13" is January).
int64_t FromDosStamp(uint16_t time, uint16_t date);

// The times of futimens and utimensat that set the mtime to `seconds`
// and leave the access time as it is.
void ModifiedTimeOnly(int64_t seconds, struct timespec times[2]);

}  // namespace dos::host
