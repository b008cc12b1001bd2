#include "platform/msdos/dos_time.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/msdos/system.h"

namespace dos::host {

void FollowTimeZone() {
  static bool known = false;
  static std::optional<std::string> zone;
  const char* now = std::getenv("TZ");
  if (known && (now ? zone && *zone == now : !zone)) return;
  tzset();
  zone = now ? std::optional<std::string>(now) : std::nullopt;
  known = true;
}

void ToDosStamp(int64_t seconds, uint16_t* time, uint16_t* date) {
  std::tm tm = dos::LocalTime(seconds);
  int year = tm.tm_year + 1900;
  if (year < 1980) {
    *time = 0;
    *date = (1 << 5) | 1;
    return;
  }
  if (year > 2107) {
    *time = (23 << 11) | (59 << 5) | 29;
    *date = (127 << 9) | (12 << 5) | 31;
    return;
  }
  int second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second
  *time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) |
                                (second / 2));
  *date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) |
                                tm.tm_mday);
}

namespace {

// Seconds east of UTC of local time at the moment `t`.
long OffsetAt(std::time_t t) {
  std::tm tm = {};
  return localtime_r(&t, &tm) != nullptr ? tm.tm_gmtoff : 0;
}

}  // namespace

int64_t FromDosStamp(uint16_t time, uint16_t date) {
  std::tm tm = {};
  tm.tm_year = (date >> 9) + 80;
  tm.tm_mon = ((date >> 5) & 0x0F) - 1;
  tm.tm_mday = date & 0x1F;
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 0x3F;
  tm.tm_sec = (time & 0x1F) * 2;
  // The fields as if they were UTC, less the zone's offset there. mktime
  // would do the same, but it reads the zone's file again on every call
  // when TZ is not set (a stat per extracted file); localtime_r does not.
  FollowTimeZone();
  std::time_t as_utc = timegm(&tm);
  long offset = OffsetAt(as_utc);
  std::time_t moment = as_utc - offset;
  long there = OffsetAt(moment);
  // Near a change of offset the offset at the moment itself counts; a
  // time the change skipped names the moment after the change, as mktime
  // makes it.
  if (there != offset) moment = as_utc - there;
  return static_cast<int64_t>(moment);
}

void ModifiedTimeOnly(int64_t seconds, struct timespec times[2]) {
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = 0;
}

}  // namespace dos::host
