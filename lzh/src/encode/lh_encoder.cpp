#include "lzh/src/encode/lh_encoder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "lzh/src/encode/block_splitter.h"
#include "lzh/src/encode/lazy_parser.h"

namespace lzh::encode {
namespace {

// A match may run this far past the segment being parsed.
constexpr int32_t kLookahead = kMaxMatch + 1;

// Where segments fall depends on the window and, when known, the
// member's size, never on the thread count.
int32_t SegmentSize(uint32_t window, uint64_t member_size) {
  constexpr uint64_t kUnit = 64 * 1024;
  if (member_size == 0) return std::max<uint32_t>(2 * kUnit, 4 * window);
  constexpr uint64_t kSegments = 8, kLongest = 8 * kUnit;
  const uint64_t shortest = std::max<uint64_t>(kUnit, 2 * window);
  const uint64_t units = (member_size / kSegments + kUnit - 1) / kUnit;
  return static_cast<int32_t>(
      std::clamp<uint64_t>(units * kUnit, shortest, kLongest));
}

// Segments read and not yet packed, per thread; as many again may wait,
// packed, for their turn to be written, holding only their bits.
constexpr size_t kSegmentsPerThread = 2;
constexpr size_t kPackedPerThread = 2;

// The first chunk of a segment has only a guess to be priced by; a parse
// of its first half gives a model close to the chunk's own.
constexpr int32_t kPricingParse = LhEncoder::kChunk / 2;

}  // namespace

std::unique_ptr<Encoder> MakeLhEncoder(Method method, int dict_bits,
                                       std::span<const Effort, 9> levels,
                                       const EncodeOptions& options) {
  const int level = std::clamp(options.level, 1, 9);
  return std::make_unique<LhEncoder>(method, dict_bits, levels[level - 1],
                                     options);
}

LhEncoder::Worker::Worker(int dict_bits, bool lazy) {
  if (lazy) {
    chains.emplace(dict_bits);
  } else {
    finder.emplace(dict_bits);
  }
}

// The helper threads: each packs the next queued job and marks it done.
// They wait for work between members and stop when the pool is destroyed.
class LhEncoder::Pool {
 public:
  explicit Pool(const LhEncoder& encoder) : encoder_(encoder) {}
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // At least `count` helpers (each makes its worker when it starts).
  void Grow(size_t count) {
    while (threads_.size() < count) {
      threads_.emplace_back([this] { Run(); });
    }
  }
  void Submit(Job* job) {
    std::lock_guard<std::mutex> lock(mutex_);
    job->done = false;
    queue_.push_back(job);
    work_.notify_one();
  }
  // Waits until `job` is done (true) or fewer than `busy` jobs are queued
  // or being packed (false).
  bool WaitOrRoom(Job* job, size_t busy) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] {
      return job->done || queue_.size() + static_cast<size_t>(running_) < busy;
    });
    return job->done;
  }
  size_t Busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + static_cast<size_t>(running_);
  }
  // Takes back a job not started, or waits for it.
  void Cancel(Job* job) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find(queue_.begin(), queue_.end(), job);
    if (queued != queue_.end()) {
      queue_.erase(queued);
      return;
    }
    done_.wait(lock, [job] { return job->done; });
  }
  // Drops the jobs not started and waits for the running ones.
  void Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    done_.wait(lock, [this] { return running_ == 0; });
  }

 private:
  void Run() {
    Worker worker(encoder_.format_.dict_bits, encoder_.effort_.lazy);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      Job* job = queue_.front();
      queue_.pop_front();
      ++running_;
      lock.unlock();
      encoder_.EncodeSegment(worker, job);
      std::vector<uint8_t>().swap(job->segment.data);  // only bits wait
      lock.lock();
      --running_;
      job->done = true;
      done_.notify_all();
    }
  }

  const LhEncoder& encoder_;
  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<Job*> queue_;
  int running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

LhEncoder::Member::Member(ByteSource& source, const MemberPlan& plan,
                          int32_t window)
    : source(&source), plan(plan) {
  reader.emplace(source, window - 1, SegmentSize(window, plan.size), kLookahead,
                 MatchFinder::kPadding);
}

void LhEncoder::Member::FinishReading() {
  bytes_read = reader->bytes_read();
  crc = reader->crc();
  failed = reader->failed();
  reader.reset();
}

LhEncoder::LhEncoder(Method method, int dict_bits, const Effort& effort,
                     const EncodeOptions& options)
    : Encoder(method, options.packed_limit),
      format_(StreamFormat::ForDictBits(dict_bits)),
      effort_(effort),
      threads_(std::clamp(options.threads, 1, 64)),
      most_unpacked_(static_cast<size_t>(threads_) * kSegmentsPerThread),
      most_in_flight_(threads_ == 1
                          ? 1
                          : static_cast<size_t>(threads_) *
                                (kSegmentsPerThread + kPackedPerThread)) {}

LhEncoder::~LhEncoder() = default;

void LhEncoder::Ahead(ByteSource& in, const MemberPlan& plan) {
  if (threads_ == 1) return;
  members_.push_back(std::make_unique<Member>(in, plan, format_.window()));
}

void LhEncoder::DropAhead() {
  if (pool_) pool_->Drain();
  free_jobs_.insert(free_jobs_.end(), in_flight_.begin(), in_flight_.end());
  in_flight_.clear();
  members_.clear();
  reading_ = 0;
}

const MemberPlan* LhEncoder::PlannedAhead(const ByteSource& in) const {
  if (members_.empty() || members_.front()->source != &in) return nullptr;
  return &members_.front()->plan;
}

Result LhEncoder::Encode(ByteSource& in, ByteSink& out, EncodeSummary* summary,
                         const MemberPlan& plan) {
  if (PlannedAhead(in) == nullptr) {
    // A member not told comes before those told, unless their reading
    // has begun (a first one read to its end, or segments of theirs in
    // flight) or it is one of them, out of its turn.
    const bool told = std::any_of(
        members_.begin(), members_.end(),
        [&in](const std::unique_ptr<Member>& m) { return m->source == &in; });
    if (told || reading_ > 0 || !in_flight_.empty()) DropAhead();
    members_.push_front(std::make_unique<Member>(in, plan, format_.window()));
  }
  Member& member = *members_.front();
  const uint64_t packed_limit =
      std::min(plan.packed_limit, this->packed_limit());
  *summary = {};
  summary->method = method();
  bits_.Clear();
  Result result = Result::kOk;
  for (;;) {
    ReadAhead();
    if (in_flight_.empty() || in_flight_.front()->member != &member) break;
    Job* job = in_flight_.front();
    in_flight_.pop_front();
    if (member.on_helpers) {
      // While it waits for this segment, the caller's thread reads the
      // next ones as soon as a thread is free for them.
      while (!pool_->WaitOrRoom(job, CanRead() ? most_unpacked_ : 0)) {
        ReadAhead();
      }
    } else {
      if (!worker_) {
        worker_ = std::make_unique<Worker>(format_.dict_bits, effort_.lazy);
      }
      EncodeSegment(*worker_, job);
    }
    result = Emit(job, out, packed_limit, summary);
    free_jobs_.push_back(job);
    if (result != Result::kOk || summary->over_limit) break;
  }
  // After a stop, what is left of this member is dropped; the members
  // after it go on.
  while (!in_flight_.empty() && in_flight_.front()->member == &member) {
    Job* job = in_flight_.front();
    in_flight_.pop_front();
    if (member.on_helpers) pool_->Cancel(job);
    free_jobs_.push_back(job);
  }
  if (member.reader) member.FinishReading();
  summary->original_size = member.bytes_read;
  summary->crc = member.crc;
  const bool failed = member.failed;
  members_.pop_front();
  if (reading_ > 0) --reading_;
  if (result != Result::kOk) return result;
  if (failed) return Result::kIoError;
  if (summary->over_limit) return Result::kOk;
  bits_.PadToByte();
  return Emit(nullptr, out, packed_limit, summary);
}

bool LhEncoder::CanRead() const {
  return in_flight_.size() < most_in_flight_ && reading_ < members_.size();
}

void LhEncoder::ReadAhead() {
  while (CanRead() && (!pool_ || pool_->Busy() < most_unpacked_)) {
    Member& member = *members_[reading_];
    SegmentReader& reader = *member.reader;
    Job* job = FreeJob();
    if (!reader.Next(&job->segment)) {
      free_jobs_.push_back(job);
      member.FinishReading();
      ++reading_;
      continue;
    }
    // Most members are shorter than a segment: the first member's are
    // packed here, and only one with a second segment goes to the helpers.
    if (threads_ > 1 && (reading_ > 0 || !reader.exhausted())) {
      member.on_helpers = true;
    }
    job->member = &member;
    in_flight_.push_back(job);
    if (member.on_helpers) {
      if (!pool_) pool_ = std::make_unique<Pool>(*this);
      pool_->Grow(std::min<size_t>(threads_, in_flight_.size()));
      pool_->Submit(job);
    }
  }
}

LhEncoder::Job* LhEncoder::FreeJob() {
  if (free_jobs_.empty()) {
    jobs_.push_back(std::make_unique<Job>());
    return jobs_.back().get();
  }
  Job* job = free_jobs_.back();
  free_jobs_.pop_back();
  return job;
}

void LhEncoder::EncodeSegment(Worker& worker, Job* job) const {
  const Segment& segment = job->segment;
  const uint8_t* buf = segment.data.data();
  const int32_t start = segment.start, end = segment.end;
  const int32_t data_end = segment.data_end;
  BitWriter* bits = &job->bits;
  const ParseEffort& effort = effort_.parse;
  const int32_t primed = std::max<int32_t>(0, start - (format_.window() - 1));
  if (effort_.lazy) {
    worker.chains->Reset();
    for (int32_t pos = primed; pos < start; ++pos) {
      worker.chains->Insert(buf, pos);
    }
  } else {
    worker.finder->Reset(data_end);
    for (int32_t pos = primed; pos < start; ++pos) {
      worker.finder->Skip(buf, pos, data_end - pos, effort.nice_length,
                          effort.max_depth);
    }
  }
  bits->Clear();
  CostModel model = CostModel::Initial(format_);
  BlockStats stats;
  BlockCode code;
  for (int32_t chunk = start; chunk < end; chunk += kChunk) {
    const int32_t chunk_end = std::min(chunk + kChunk, end);
    if (effort_.lazy) {
      LazyParse(*worker.chains, buf, chunk, chunk_end, data_end, effort, model,
                &worker.symbols);
    } else {
      ParseNearOptimal(worker, buf, chunk, chunk_end, data_end, chunk == start,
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
void LhEncoder::ParseNearOptimal(Worker& worker, const uint8_t* buf,
                                 int32_t start, int32_t end, int32_t data_end,
                                 bool first, CostModel* model) const {
  worker.parser.CollectMatches(*worker.finder, buf, start, end, data_end,
                               effort_.parse);
  BlockStats stats;
  BlockCode code;
  for (int pass = 0; pass < effort_.passes; ++pass) {
    if (pass > 0 || first) {
      if (pass == 0) {
        worker.parser.Parse(buf, *model, &worker.symbols, kPricingParse);
      }
      CountSymbols(worker.symbols.data(), worker.symbols.size(), &stats);
      BuildBlockCode(stats, format_, &code);
      *model = CostModel::FromCode(code, format_);
    }
    worker.parser.Parse(buf, *model, &worker.symbols);
  }
}

Result LhEncoder::Emit(Job* job, ByteSink& out, uint64_t limit,
                       EncodeSummary* summary) {
  if (job != nullptr) bits_.Append(job->bits);
  const size_t ready = bits_.CompleteBytes();
  if (ready > limit - summary->packed_size) {
    summary->over_limit = true;
    return Result::kOk;
  }
  if (!out.Write(bits_.data(), ready)) return Result::kIoError;
  summary->packed_size += ready;
  bits_.Drop(ready);
  return Result::kOk;
}

}  // namespace lzh::encode
