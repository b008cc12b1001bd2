// Every input packs and unpacks to itself, with every method, level and
// thread count, alone or as one of several members told ahead; a packed
// limit is never overrun. The first byte chooses method, level, threads,
// limit and whether sizes are told; the second how many members the rest is
// cut into (1 to 3, equal parts) and whether the later ones are told ahead.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "lzh/decoder.h"
#include "lzh/encoder.h"

namespace {

void CheckRoundTrip(lzh::Method method, std::span<const uint8_t> input,
                    const lzh::MemorySink& sink,
                    const lzh::EncodeSummary& summary, bool limited,
                    uint64_t packed_limit) {
  if (sink.bytes().size() != summary.packed_size) std::abort();
  if (summary.over_limit) {
    if (!limited || summary.packed_size > packed_limit) std::abort();
    return;
  }
  if (summary.original_size != input.size()) std::abort();
  lzh::MemorySource packed(sink.bytes());
  auto decoder = lzh::CreateDecoder(method, packed, input.size());
  std::vector<uint8_t> out(input.size() + 1);
  size_t got = 0;
  while (size_t n = decoder->Read(out.data() + got, out.size() - got)) {
    got += n;
  }
  if (decoder->result() != lzh::Result::kOk || got != input.size() ||
      std::memcmp(out.data(), input.data(), input.size()) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t choice = data[0], members_choice = data[1];
  const lzh::Method methods[] = {lzh::Method::kLh5, lzh::Method::kLh6,
                                 lzh::Method::kLh7, lzh::Method::kLh0};
  const lzh::Method method = methods[choice & 3];
  lzh::EncodeOptions options;
  options.level = 1 + (choice >> 2 & 7);  // 1..8; 9 only adds depth
  options.threads = 1 + (choice >> 5 & 1);
  const bool limited = choice & 0x40;
  const bool sizes_told = choice & 0x80;
  const size_t members = 1 + (members_choice & 3) % 3;
  const bool ahead = members_choice & 4;
  const std::span<const uint8_t> input(data + 2, size - 2);
  if (limited) options.packed_limit = input.size() / members / 2;

  std::vector<std::span<const uint8_t>> parts;
  std::vector<std::unique_ptr<lzh::MemorySource>> sources;
  std::vector<lzh::MemberPlan> plans(members);
  for (size_t i = 0; i < members; ++i) {
    const size_t from = input.size() * i / members;
    const size_t to = input.size() * (i + 1) / members;
    parts.push_back(input.subspan(from, to - from));
    sources.push_back(std::make_unique<lzh::MemorySource>(parts.back()));
    if (sizes_told) plans[i].size = parts.back().size();
  }
  auto encoder = lzh::CreateEncoder(method, options);
  if (ahead) {
    for (size_t i = 1; i < members; ++i) encoder->Ahead(*sources[i], plans[i]);
  }
  for (size_t i = 0; i < members; ++i) {
    lzh::MemorySink sink;
    lzh::EncodeSummary summary;
    if (encoder->Encode(*sources[i], sink, &summary, plans[i]) !=
        lzh::Result::kOk) {
      std::abort();
    }
    CheckRoundTrip(method, parts[i], sink, summary, limited,
                   options.packed_limit);
  }
  return 0;
}
