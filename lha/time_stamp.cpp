#include "lha/time_stamp.h"

#include <ctime>

#include "platform/msdos/system.h"

namespace lha {

uint32_t DosStampOfUnixTime(int64_t seconds) {
  std::tm local = dos::LocalTime(seconds);
  int year = local.tm_year + 1900;
  if (year < 1980) return (0u << 25) | (1u << 21) | (1u << 16);
  if (year > 2107) {
    return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) |
           29u;
  }
  uint32_t date = static_cast<uint32_t>(
      (year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  uint32_t time = static_cast<uint32_t>(local.tm_hour << 11 |
                                        local.tm_min << 5 | local.tm_sec / 2);
  return date << 16 | time;
}

int64_t UnixTimeOfDosStamp(uint32_t stamp) {
  std::tm local{};
  local.tm_year = static_cast<int>((stamp >> 25) + 80);
  local.tm_mon = static_cast<int>((stamp >> 21) & 15) - 1;
  local.tm_mday = static_cast<int>((stamp >> 16) & 31);
  local.tm_hour = static_cast<int>((stamp >> 11) & 31);
  local.tm_min = static_cast<int>((stamp >> 5) & 63);
  local.tm_sec = static_cast<int>(stamp & 31) * 2;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

uint32_t MemberStamp(const lzh::MemberHeader& header) {
  if (header.dos_time) return *header.dos_time;
  if (header.unix_time) return DosStampOfUnixTime(*header.unix_time);
  return 0;
}

}  // namespace lha
