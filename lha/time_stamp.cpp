#include "lha/time_stamp.h"

#include "platform/msdos/system.h"

namespace lha {

std::optional<int64_t> MemberTime(const lzh::MemberHeader& header) {
  if (header.unix_time) return *header.unix_time;
  if (header.dos_time && *header.dos_time != 0) {
    return dos::SecondsOfDosStamp(
        static_cast<uint16_t>(*header.dos_time),
        static_cast<uint16_t>(*header.dos_time >> 16));
  }
  return std::nullopt;
}

uint32_t MemberStamp(const lzh::MemberHeader& header) {
  if (header.unix_time) return dos::DosStampOf(*header.unix_time);
  return header.dos_time.value_or(0);
}

}  // namespace lha
