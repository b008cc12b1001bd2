#include "lzh/src/encode/lh_encoder.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <cassert>
#include <cstring>
#include <thread>

#include "lzh/crc16.h"
#include "lzh/src/encode/block_splitter.h"
#include "lzh/src/encode/cost_model.h"
#include "lzh/src/encode/lazy_parser.h"

namespace lzh::encode {
namespace {

// A match may run this far past the segment being parsed.
constexpr int32_t kLookahead = kMaxMatch + 1;

// Long enough that priming the window costs little against the segment.
int32_t SegmentSize(uint32_t window) {
  return static_cast<int32_t>(std::max<uint32_t>(128 * 1024, 4 * window));
}

constexpr int kSegmentsPerThread = 2;

}  // namespace

std::unique_ptr<Encoder> MakeLhEncoder(Method method, int dict_bits,
                                       std::span<const Effort, 9> levels,
                                       const EncodeOptions& options) {
  const int level = std::clamp(options.level, 1, 9);
  return std::make_unique<LhEncoder>(method, dict_bits, levels[level - 1],
                                     options);
}

LhEncoder::LhEncoder(Method method, int dict_bits, const Effort& effort,
                     const EncodeOptions& options)
    : method_(method),
      format_(StreamFormat::ForDictBits(dict_bits)),
      effort_(effort),
      packed_limit_(options.packed_limit),
      segment_(SegmentSize(format_.window())) {
  const int threads = std::clamp(options.threads, 1, 64);
  for (int i = 0; i < threads; ++i) {
    workers_.push_back(std::make_unique<Worker>(dict_bits));
  }
  segment_bits_.resize(threads * kSegmentsPerThread);
  buffer_.resize(format_.window() + segment_bits_.size() * segment_ +
                 kLookahead + MatchFinder::kPadding);
}

Result LhEncoder::Encode(ByteSource& in, ByteSink& out,
                         EncodeSummary* summary) {
  *summary = {};
  summary->method = method_;
  bits_ = BitWriter();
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
    int32_t next;
    EncodeSegments(pos, data_end, at_end, &next);
    for (int i = 0; i < segments_in_flight_; ++i) {
      bits_.Append(segment_bits_[i]);
      if (Result r = Flush(out, summary); r != Result::kOk) return r;
      if (summary->over_limit) return Result::kOk;
    }
    pos = next;
    const int32_t shift = pos - window;
    if (shift > 0 && !at_end) {
      std::memmove(buf, buf + shift, data_end - shift);
      data_end -= shift;
      pos -= shift;
    }
  }
  bits_.PadToByte();
  return Flush(out, summary);
}

// Splits what the buffer holds from `start` into the segments of a batch
// and packs them; `*next` is where the following batch starts.
void LhEncoder::EncodeSegments(int32_t start, int32_t data_end, bool at_end,
                               int32_t* next) {
  const int32_t limit = at_end ? data_end : data_end - kLookahead;
  std::vector<int32_t> bounds = {start};
  while (bounds.size() <= segment_bits_.size() && bounds.back() < limit) {
    bounds.push_back(std::min(bounds.back() + segment_, limit));
  }
  const int count = static_cast<int>(bounds.size()) - 1;
  assert(count > 0);
  std::atomic<int> taken{0};
  auto work = [&](Worker& worker) {
    for (int i; (i = taken.fetch_add(1)) < count;) {
      EncodeSegment(worker, bounds[i], bounds[i + 1], data_end,
                    &segment_bits_[i]);
    }
  };
  std::vector<std::thread> threads;
  const int helpers = std::min<int>(count, workers_.size()) - 1;
  for (int i = 1; i <= helpers; ++i) {
    threads.emplace_back(work, std::ref(*workers_[i]));
  }
  work(*workers_[0]);
  for (std::thread& thread : threads) thread.join();
  segments_in_flight_ = count;
  *next = bounds[count];
}

void LhEncoder::EncodeSegment(Worker& worker, int32_t start, int32_t end,
                              int32_t data_end, BitWriter* bits) const {
  const uint8_t* buf = buffer_.data();
  const ParseEffort& effort = effort_.parse;
  const int32_t primed = std::max(0, start - worker.finder.max_distance());
  if (effort_.lazy) {
    worker.chains.Reset();
    for (int32_t pos = primed; pos < start; ++pos) {
      worker.chains.Insert(buf, pos);
    }
  } else {
    worker.finder.Reset();
    for (int32_t pos = primed; pos < start; ++pos) {
      worker.finder.Skip(buf, pos, data_end - pos, effort.nice_length,
                         effort.max_depth);
    }
  }
  *bits = BitWriter();
  CostModel model = CostModel::Initial(format_);
  BlockStats stats;
  BlockCode code;
  for (int32_t chunk = start; chunk < end; chunk += kChunk) {
    const int32_t chunk_end = std::min(chunk + kChunk, end);
    if (effort_.lazy) {
      LazyParse(worker.chains, buf, chunk, chunk_end, data_end, effort, model,
                &worker.symbols);
    } else {
      ParseNearOptimal(worker, chunk, chunk_end, data_end, chunk == start,
                       &model);
    }
    size_t begin = 0;
    for (size_t block_end :
         SplitBlocks(worker.symbols.data(), worker.symbols.size())) {
      const Symbol* block = worker.symbols.data() + begin;
      const size_t count = block_end - begin;
      CountSymbols(block, count, &stats);
      BuildBlockCode(stats, format_, &code);
      WriteBlock(block, count, code, format_, bits);
      begin = block_end;
    }
    model = CostModel::FromCode(code, format_);
  }
}

// Leaves the chunk's symbols in worker.symbols; *model, which priced the
// previous chunk, ends up as the last pass's.
void LhEncoder::ParseNearOptimal(Worker& worker, int32_t start, int32_t end,
                                 int32_t data_end, bool first,
                                 CostModel* model) const {
  const uint8_t* buf = buffer_.data();
  worker.parser.CollectMatches(worker.finder, buf, start, end, data_end,
                               effort_.parse);
  // The first chunk has only a guess to be priced by: one parse more.
  const int passes = effort_.passes + (first ? 1 : 0);
  BlockStats stats;
  BlockCode code;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass > 0) {
      CountSymbols(worker.symbols.data(), worker.symbols.size(), &stats);
      BuildBlockCode(stats, format_, &code);
      *model = CostModel::FromCode(code, format_);
    }
    worker.parser.Parse(buf, *model, &worker.symbols);
  }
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
