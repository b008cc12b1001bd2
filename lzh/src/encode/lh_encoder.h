// The shared core of the -lh5-, -lh6- and -lh7- encoders. The methods
// differ only in dictionary bits and effort, given by their own thin files.
//
// The input is packed in segments, each on its own: a fresh match finder
// primed with the window before the segment (so matches still reach back
// across the boundary), a fresh cost model, and its own run of blocks,
// whose bits are then joined in order. Segments are therefore
// packed on several threads at once with the same result as on one: the
// caller's thread reads segments and writes their bits in order while up
// to two segments per thread wait to be packed or are being packed, and
// as many again, packed, wait for their turn with only their bits kept
// (so one slow segment does not hold the threads up). Within a segment,
// chunks of 64 KiB are parsed, split into blocks and written one after
// the other.
//
// Segments are 128 KiB or four windows long, whichever is more. When the
// member's size is known it is cut into eight where that gives segments
// of 64 KiB and two windows or more (at most 512 KiB): a long member then
// pays for fewer primings, and one of a few hundred KiB still spreads
// over threads.
//
// A member of one segment is packed on the caller's thread alone. Helper
// threads start with the first member that has more, as many as its
// segments can keep busy (up to the thread count), and stay, with their
// tables and buffers, until the encoder is destroyed.
//
// Members told ahead are read on as soon as the one before has given its
// last segment: the segments in flight run on from one member into the
// next, and the caller's thread writes each member's bits, in order,
// during that member's Encode(). The segments of a member told ahead
// always go to the helpers (the caller's thread is busy with the member
// before). A member that stops early (at its limit, or on a failing
// sink) drops only its own segments.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lzh/encoder.h"
#include "lzh/src/encode/bit_writer.h"
#include "lzh/src/encode/block.h"
#include "lzh/src/encode/cost_model.h"
#include "lzh/src/encode/hash_chains.h"
#include "lzh/src/encode/match_finder.h"
#include "lzh/src/encode/parser.h"
#include "lzh/src/encode/segment_reader.h"

namespace lzh::encode {

struct Effort {
  ParseEffort parse;
  int passes;  // parses per chunk; each later one priced by the one before
  bool lazy;   // the fast parse on hash chains instead
};

class LhEncoder final : public Encoder {
 public:
  static constexpr int32_t kChunk = 1 << 16;

  LhEncoder(Method method, int dict_bits, const Effort& effort,
            const EncodeOptions& options);
  ~LhEncoder() override;

  using Encoder::Encode;
  Result Encode(ByteSource& in, ByteSink& out, EncodeSummary* summary,
                const MemberPlan& plan) override;
  void Ahead(ByteSource& in, const MemberPlan& plan) override;
  void DropAhead() override;
  const MemberPlan* PlannedAhead(const ByteSource& in) const override;

 private:
  // What one thread needs to pack segments: the match finder the effort
  // asks for, the parser's buffers and the symbols of a chunk.
  struct Worker {
    Worker(int dict_bits, bool lazy);
    std::optional<MatchFinder> finder;
    std::optional<HashChains> chains;
    Parser parser;
    std::vector<Symbol> symbols;
  };

  // A member being packed or told ahead. Its reader lives while segments
  // are still to be read; what it counted is then kept here.
  struct Member {
    Member(ByteSource& source, const MemberPlan& plan, int32_t window);
    void FinishReading();  // keeps what the reader counted, then drops it
    ByteSource* source;
    MemberPlan plan;
    std::optional<SegmentReader> reader;
    bool on_helpers = false;  // its segments go to the helper threads
    bool failed = false;      // its source failed
    uint64_t bytes_read = 0;
    uint16_t crc = 0;
  };

  // A segment on its way: read, packed, then written.
  struct Job {
    const Member* member = nullptr;
    Segment segment;
    BitWriter bits;
    bool done = false;  // (guarded by the pool's mutex)
  };
  class Pool;

  // Reads segments, of the members in order, until as many are in flight
  // as the threads can keep busy or nothing is left to read.
  void ReadAhead();
  bool CanRead() const;  // room in flight, and something left to read
  void EncodeSegment(Worker& worker, Job* job) const;
  void ParseNearOptimal(Worker& worker, const uint8_t* buf, int32_t start,
                        int32_t end, int32_t data_end, bool first,
                        CostModel* model) const;
  // A job not in flight, made when every one is.
  Job* FreeJob();
  // Appends a packed segment and hands complete bytes to `out` while they
  // stay within `limit`.
  Result Emit(Job* job, ByteSink& out, uint64_t limit, EncodeSummary* summary);

  const StreamFormat format_;
  const Effort effort_;
  const int threads_;
  const size_t most_unpacked_;      // segments read, not yet packed
  const size_t most_in_flight_;     // read, not yet written
  std::unique_ptr<Worker> worker_;  // the caller's thread's, when it packs
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<Job*> free_jobs_;
  // The member being packed (or the next to be), then those told ahead.
  std::deque<std::unique_ptr<Member>> members_;
  size_t reading_ = 0;          // the member whose segments are being read
  std::deque<Job*> in_flight_;  // read, not yet written, in input order
  BitWriter bits_;              // the member's bits not yet written
  std::unique_ptr<Pool> pool_;
};

// The encoder of `method` with the effort its table gives for
// options.level (clamped to 1..9).
std::unique_ptr<Encoder> MakeLhEncoder(Method method, int dict_bits,
                                       std::span<const Effort, 9> levels,
                                       const EncodeOptions& options);

}  // namespace lzh::encode
