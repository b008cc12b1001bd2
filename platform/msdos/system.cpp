#include "platform/msdos/system.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/msdos/dos_time.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace dos {

std::string ProgramPath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  std::string dos_path;
  if (DosPathOf(std::string(buffer, static_cast<size_t>(length)), &dos_path) !=
      0)
    return "";
  return dos_path;
}

std::optional<std::string> GetEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return sjis::FromUtf8(value);
}

void SetEnvironment(const char* name, const char* value) {
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, sjis::ToUtf8(value).c_str(), 1);
  }
  tzset();  // TZ may have changed
}

bool HostHasTimeZone() { return access("/etc/localtime", F_OK) == 0; }

std::tm LocalTime(int64_t seconds) {
  host::FollowTimeZone();
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm = {};
  if (localtime_r(&t, &tm) == nullptr) {
    tm = {};
    tm.tm_year = 70;
    tm.tm_mday = 1;
  }
  return tm;
}

uint32_t DosStampOf(int64_t seconds) {
  uint16_t time, date;
  host::ToDosStamp(seconds, &time, &date);
  return static_cast<uint32_t>(date) << 16 | time;
}

int64_t SecondsOfDosStamp(uint16_t time, uint16_t date) {
  return host::FromDosStamp(time, date);
}

namespace {

std::tm Now(long* nanoseconds) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  *nanoseconds = now.tv_nsec;
  return LocalTime(now.tv_sec);
}

}  // namespace

uint32_t TimerMilliseconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

Date GetDate() {
  long nanoseconds;
  std::tm tm = Now(&nanoseconds);
  return Date{static_cast<uint16_t>(tm.tm_year + 1900),
              static_cast<uint8_t>(tm.tm_mon + 1),
              static_cast<uint8_t>(tm.tm_mday),
              static_cast<uint8_t>(tm.tm_wday)};
}

Time GetTime() {
  long nanoseconds;
  std::tm tm = Now(&nanoseconds);
  return Time{static_cast<uint8_t>(tm.tm_hour), static_cast<uint8_t>(tm.tm_min),
              static_cast<uint8_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec),
              static_cast<uint8_t>(nanoseconds / 10000000)};
}

}  // namespace dos
