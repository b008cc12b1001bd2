#include "lzh/src/encode/lh_encoder.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "lzh/crc16.h"
#include "lzh/src/encode/block_splitter.h"

namespace lzh::encode {
namespace {

// A match may run this far past the chunk being parsed.
constexpr int32_t kLookahead = kMaxMatch + 1;

}  // namespace

LhEncoder::LhEncoder(Method method, int dict_bits, const Effort& effort,
                     uint64_t packed_limit)
    : method_(method),
      format_(StreamFormat::ForDictBits(dict_bits)),
      effort_(effort),
      packed_limit_(packed_limit),
      buffer_(2 * format_.window() + kChunk + kLookahead +
              MatchFinder::kPadding),
      finder_(dict_bits) {}

Result LhEncoder::Encode(ByteSource& in, ByteSink& out,
                         EncodeSummary* summary) {
  *summary = {};
  summary->method = method_;
  finder_.Reset();
  bits_ = BitWriter();
  model_ = CostModel::Initial(format_);
  first_chunk_ = true;

  const int32_t window = static_cast<int32_t>(format_.window());
  const int32_t capacity =
      static_cast<int32_t>(buffer_.size()) - MatchFinder::kPadding;
  uint8_t* buf = buffer_.data();
  int32_t pos = 0, data_end = 0;
  bool at_end = false;
  for (;;) {
    while (!at_end && data_end < capacity) {
      size_t got = in.Read(buf + data_end, capacity - data_end);
      if (got == 0) {
        if (in.Failed()) return Result::kIoError;
        at_end = true;
        break;
      }
      summary->crc = Crc16Update(summary->crc, buf + data_end, got);
      summary->original_size += got;
      data_end += static_cast<int32_t>(got);
    }
    std::memset(buf + data_end, 0, MatchFinder::kPadding);
    if (pos == data_end) break;
    const int32_t chunk_end =
        std::min(pos + kChunk, at_end ? data_end : data_end - kLookahead);
    assert(chunk_end > pos);
    EncodeChunk(pos, chunk_end, data_end);
    if (Result r = Flush(out, summary); r != Result::kOk) return r;
    if (summary->over_limit) return Result::kOk;
    pos = chunk_end;
    const int32_t shift = (pos - window) & ~(window - 1);
    if (shift > 0 && !at_end) {
      std::memmove(buf, buf + shift, data_end - shift);
      data_end -= shift;
      pos -= shift;
      finder_.Slide(shift);
    }
  }
  bits_.PadToByte();
  return Flush(out, summary);
}

void LhEncoder::EncodeChunk(int32_t start, int32_t end, int32_t data_end) {
  const uint8_t* buf = buffer_.data();
  parser_.CollectMatches(finder_, buf, start, end, data_end, effort_.parse);
  const int passes = effort_.passes + (first_chunk_ ? 1 : 0);
  first_chunk_ = false;
  BlockStats stats;
  BlockCode code;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass > 0) {
      CountSymbols(symbols_.data(), symbols_.size(), &stats);
      BuildBlockCode(stats, format_, &code);
      model_ = CostModel::FromCode(code, format_);
    }
    parser_.Parse(buf, model_, &symbols_);
  }
  size_t begin = 0;
  for (size_t block_end : SplitBlocks(symbols_.data(), symbols_.size())) {
    const Symbol* block = symbols_.data() + begin;
    const size_t count = block_end - begin;
    CountSymbols(block, count, &stats);
    BuildBlockCode(stats, format_, &code);
    WriteBlock(block, count, code, format_, &bits_);
    begin = block_end;
  }
  model_ = CostModel::FromCode(code, format_);
}

Result LhEncoder::Flush(ByteSink& out, EncodeSummary* summary) {
  const size_t ready = bits_.CompleteBytes();
  if (ready > packed_limit_ - summary->packed_size) {
    summary->over_limit = true;
    return Result::kOk;
  }
  if (!out.Write(bits_.data(), ready)) return Result::kIoError;
  summary->packed_size += ready;
  bits_.Drop(ready);
  return Result::kOk;
}

}  // namespace lzh::encode
