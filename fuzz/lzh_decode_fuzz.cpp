// One decoder (LZH_FUZZ_METHOD, set by the build) on arbitrary packed data.
// The first four bytes give the original size (24 bits, at most 512 KiB, so
// that each run stays short) and the size of the pieces the output is
// pulled in; the rest is the packed stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lzh/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint64_t original_size = uint64_t{data[0]} << 16 | data[1] << 8 | data[2];
  if (original_size > (512u << 10)) original_size = 512u << 10;
  size_t piece = 1 + data[3] * 97u;
  lzh::MemorySource source({data + 4, size - 4});
  auto decoder =
      lzh::CreateDecoder(lzh::Method::LZH_FUZZ_METHOD, source, original_size);
  std::vector<uint8_t> out(piece);
  uint64_t total = 0;
  while (size_t got = decoder->Read(out.data(), piece)) {
    total += got;
    if (got > piece || total > original_size) std::abort();
  }
  // A decoder that stops early says why.
  if (total < original_size && decoder->result() == lzh::Result::kOk) {
    std::abort();
  }
  return 0;
}
