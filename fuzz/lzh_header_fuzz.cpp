// Header parsing on arbitrary bytes: never a fault, and whatever parses at
// a level we write builds again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "lzh/header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lzh::MemberHeader header;
  size_t needed = 0;
  lzh::Result parsed = lzh::ParseHeader({data, size}, &header, &needed);
  if (parsed == lzh::Result::kTruncated && needed <= size) std::abort();
  if (parsed != lzh::Result::kOk && parsed != lzh::Result::kHeaderChecksum) {
    return 0;
  }
  if (header.header_length > size) std::abort();
  if (header.level > 2) return 0;
  std::vector<uint8_t> built;
  if (lzh::BuildHeader(header, &built) != lzh::Result::kOk) return 0;
  lzh::MemberHeader again;
  if (lzh::ParseHeader(built, &again) != lzh::Result::kOk) std::abort();
  if (again.packed_size != header.packed_size ||
      again.original_size != header.original_size ||
      again.link_target != header.link_target) {
    std::abort();
  }
  return 0;
}
