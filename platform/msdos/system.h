// MS-DOS process services: the program's own file, the environment, the
// clock and the time zone.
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
// UTF-8). SetEnvironment changes the process's own environment, so children
// and the C library (TZ) see the change.
std::optional<std::string> GetEnvironment(const char* name);
void SetEnvironment(const char* name, const char* value);

// 2Ah / 2Ch: local date and time of day.
struct Date {
  uint16_t year;
  uint8_t month, day, weekday;
};
struct Time {
  uint8_t hour, minute, second, hundredths;
};
Date GetDate();
Time GetTime();

// The C library's local-time conversion of seconds since 1970-01-01 UTC,
// under the TZ of the environment.
std::tm LocalTime(int64_t seconds);

}  // namespace dos
