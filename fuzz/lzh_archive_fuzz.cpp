// An archive of arbitrary bytes read member by member, every member
// unpacked (up to a bound, so that each run stays short).
#include <cstddef>
#include <cstdint>

#include "lzh/archive_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint64_t kMostOutput = 1024 * 1024;
  lzh::MemorySource source({data, size});
  lzh::ArchiveReader reader(source);
  lzh::MemberHeader header;
  uint64_t output = 0;
  uint8_t chunk[4096];
  while (reader.Next(&header) && output < kMostOutput) {
    auto member = reader.OpenMember();
    while (size_t got = member->Read(chunk, sizeof chunk)) {
      output += got;
      if (output >= kMostOutput) break;
    }
  }
  return 0;
}
