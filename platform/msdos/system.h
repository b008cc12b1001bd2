// MS-DOS process services: the program's own file, the environment, the
// clock and the time zone, and the default work directory.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace dos {

// The DOS path of the running program's file, found through the kernel
// (/proc/self/exe), not through argv[0]; "" when it lies on no mapped drive.
std::string ProgramPath();

// The environment, with values in Shift-JIS (converted from the host's
// UTF-8; what CP932 cannot hold reads as '?'). SetEnvironment changes the
// process's own environment (value converted to UTF-8; nullptr removes the
// variable), so children and the C library (TZ) see the change.
std::optional<std::string> GetEnvironment(const char* name);
void SetEnvironment(const char* name, const char* value);

// 2Ah / 2Ch: local date and time of day (weekday 0 = Sunday).
struct Date {
  uint16_t year;
  uint8_t month, day, weekday;
};
struct Time {
  uint8_t hour, minute, second, hundredths;
};
Date GetDate();
Time GetTime();

// The interval timer: milliseconds since an arbitrary moment, never going
// back (it wraps after 49 days, so callers compare differences). Cheap
// enough to read between the steps of a long operation, which pace their
// ESC test and their progress by it. Cannot fail.
uint32_t TimerMilliseconds();

// Whether the host names a local time zone of its own (/etc/localtime), so
// that programs without TZ in their environment still know their zone.
bool HostHasTimeZone();

// The C library's local-time conversion of seconds since 1970-01-01 UTC,
// under the TZ of the environment.
std::tm LocalTime(int64_t seconds);

// MS-DOS time stamps of host moments (seconds since 1970-01-01 UTC), in
// local time under the TZ of the environment, as files carry them. The
// stamp is the date word in the high half and the time word in the low
// half (date << 16 | time), so stamps compare in time order: time word
// hour (bits 15-11), minute (10-5), seconds / 2 (4-0); date word years
// since 1980 (15-9), month (8-5), day (4-0). Moments before 1980 clamp to
// 1980-01-01 00:00:00, moments after 2107 to 2107-12-31 23:59:58.
uint32_t DosStampOf(int64_t seconds);

// The moment two DOS words name, taken as local time (daylight saving as
// the C library decides); fields out of range are carried over as mktime
// carries them (month 13 is January of the next year).
int64_t SecondsOfDosStamp(uint16_t time, uint16_t date);

// How many processors the program may keep busy at once: those its
// affinity lets it run on (taskset), no more than its cgroup's CPU quota
// allows (rounded up), at least 1. Asked of the host once per run.
int ProcessorCount();

// The work directory for when neither "ZAV" nor "TMP" is set: a private
// folder of this user, "zav-UID" under $TMPDIR (when it names a folder) or
// /tmp, created with mode 0700 and used only when it is a real directory
// (not a link) owned by this user that nobody else may enter; otherwise a
// "zav-UID-XXXXXX" beside it, the one an earlier run made when it is ours
// alone in the same way, else a fresh one. Chosen once per run. The DOS
// path ends in "\" (D:\TMP\ZAV-1000\ by default); "" when no folder can be
// made or it lies on no mapped drive. Create and CreateNew never follow a
// link, so work files in it are the files they name.
std::string DefaultWorkDirectory();

}  // namespace dos
