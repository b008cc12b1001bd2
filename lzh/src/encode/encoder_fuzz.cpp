// Every input packs and unpacks to itself, with every method, level and
// thread count; a packed limit is never overrun. The first byte chooses
// method, level, threads, limit and whether the size is told; the rest is
// the member.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lzh/decoder.h"
#include "lzh/encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const lzh::Method methods[] = {lzh::Method::kLh5, lzh::Method::kLh6,
                                 lzh::Method::kLh7, lzh::Method::kLh0};
  const lzh::Method method = methods[choice & 3];
  lzh::EncodeOptions options;
  options.level = 1 + (choice >> 2 & 7);  // 1..8; 9 only adds depth
  options.threads = 1 + (choice >> 5 & 1);
  const bool limited = choice & 0x40;
  const size_t input_size = size - 1;
  if (limited) options.packed_limit = input_size / 2;
  lzh::MemberPlan plan;
  if (choice & 0x80) plan.size = input_size;

  lzh::MemorySource source({data + 1, input_size});
  lzh::MemorySink sink;
  lzh::EncodeSummary summary;
  auto encoder = lzh::CreateEncoder(method, options);
  if (encoder->Encode(source, sink, &summary, plan) != lzh::Result::kOk) {
    std::abort();
  }
  if (sink.bytes().size() != summary.packed_size) std::abort();
  if (summary.over_limit) {
    if (!limited || summary.packed_size > options.packed_limit) std::abort();
    return 0;
  }
  if (summary.original_size != input_size) std::abort();

  lzh::MemorySource packed(sink.bytes());
  auto decoder = lzh::CreateDecoder(method, packed, input_size);
  std::vector<uint8_t> out(input_size + 1);
  size_t got = 0;
  while (size_t n = decoder->Read(out.data() + got, out.size() - got)) {
    got += n;
  }
  if (decoder->result() != lzh::Result::kOk || got != input_size ||
      std::memcmp(out.data(), data + 1, input_size) != 0) {
    std::abort();
  }
  return 0;
}
