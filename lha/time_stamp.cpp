#include "lha/time_stamp.h"

#include "platform/msdos/system.h"

namespace lha {

uint32_t MemberStamp(const lzh::MemberHeader& header) {
  if (header.dos_time) return *header.dos_time;
  if (header.unix_time) return dos::DosStampOf(*header.unix_time);
  return 0;
}

}  // namespace lha
