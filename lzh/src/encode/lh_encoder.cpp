#include "lzh/src/encode/lh_encoder.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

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
      segment_(SegmentSize(format_.window())),
      threads_(std::clamp(options.threads, 1, 64)) {
  workers_.push_back(std::make_unique<Worker>(dict_bits));
  jobs_.push_back(std::make_unique<Job>());
}

// The helper threads of one Encode call: each takes the next queued job,
// packs it and marks it done. Destruction stops and joins them (jobs still
// queued are dropped).
class LhEncoder::Pool {
 public:
  // The encoder has a worker for each thread by now.
  explicit Pool(const LhEncoder& encoder) {
    for (auto& worker : encoder.workers_) {
      threads_.emplace_back([this, &encoder, w = worker.get()] {
        for (Job* job; (job = Take()) != nullptr;) {
          encoder.EncodeSegment(*w, job);
          std::lock_guard<std::mutex> lock(mutex_);
          job->done = true;
          done_.notify_all();
        }
      });
    }
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  void Submit(Job* job) {
    std::lock_guard<std::mutex> lock(mutex_);
    job->done = false;
    queue_.push_back(job);
    work_.notify_one();
  }
  void Wait(Job* job) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [job] { return job->done; });
  }

 private:
  Job* Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return nullptr;
    Job* job = queue_.front();
    queue_.pop_front();
    return job;
  }

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<Job*> queue_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

Result LhEncoder::Encode(ByteSource& in, ByteSink& out,
                         EncodeSummary* summary) {
  *summary = {};
  summary->method = method_;
  bits_ = BitWriter();
  SegmentReader reader(in, format_.window() - 1, segment_, kLookahead,
                       MatchFinder::kPadding);
  // Helper threads start when there is a second segment: most members are
  // shorter than one.
  std::optional<Pool> pool;
  std::deque<Job*> in_flight;  // in input order, taken from the ring
  size_t slots = 1, next_free = 0;
  for (;;) {
    while (in_flight.size() < slots) {
      Job* job = jobs_[next_free].get();
      if (!reader.Next(&job->segment)) break;
      next_free = (next_free + 1) % slots;
      in_flight.push_back(job);
      if (pool) pool->Submit(job);
      if (!pool && threads_ > 1 && !reader.exhausted()) {
        AddHelpers();
        slots = jobs_.size();
        next_free = 1;
        pool.emplace(*this);
        pool->Submit(job);
      }
    }
    if (in_flight.empty()) break;
    Job* job = in_flight.front();
    in_flight.pop_front();
    if (pool) {
      pool->Wait(job);
    } else {
      EncodeSegment(*workers_[0], job);
    }
    if (Result r = Emit(job, out, summary); r != Result::kOk) return r;
    if (summary->over_limit) break;
  }
  summary->original_size = reader.bytes_read();
  summary->crc = reader.crc();
  if (reader.failed()) return Result::kIoError;
  if (summary->over_limit) return Result::kOk;
  bits_.PadToByte();
  return Emit(nullptr, out, summary);
}

void LhEncoder::EncodeSegment(Worker& worker, Job* job) const {
  const Segment& segment = job->segment;
  const uint8_t* buf = segment.data.data();
  const int32_t start = segment.start, end = segment.end;
  const int32_t data_end = segment.data_end;
  BitWriter* bits = &job->bits;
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
      ParseNearOptimal(worker, buf, chunk, chunk_end, data_end,
                       chunk == start, &model);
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
void LhEncoder::ParseNearOptimal(Worker& worker, const uint8_t* buf,
                                 int32_t start, int32_t end, int32_t data_end,
                                 bool first, CostModel* model) const {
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

void LhEncoder::AddHelpers() {
  while (workers_.size() < static_cast<size_t>(threads_)) {
    workers_.push_back(std::make_unique<Worker>(format_.dict_bits));
  }
  while (jobs_.size() < static_cast<size_t>(threads_) * kSegmentsPerThread) {
    jobs_.push_back(std::make_unique<Job>());
  }
}

Result LhEncoder::Emit(Job* job, ByteSink& out, EncodeSummary* summary) {
  if (job != nullptr) bits_.Append(job->bits);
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
