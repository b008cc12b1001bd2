// Packing member data: the encoders of -lh0- (store), -lh5-, -lh6- and
// -lh7-.
//
// An encoder reads the member's bytes from a ByteSource and writes the
// packed stream to a ByteSink, in one pass and in memory bounded by the
// window and one segment of input (64 KiB to 512 KiB): about 5 MiB on one
// thread whatever the member's size. It reports the original
// size, the packed size and the CRC-16 of the data, which are what the
// member header needs.
//
// Store fallback. An archiver keeps a member stored when packing does not
// make it smaller. Give the encoder `packed_limit` (usually the original
// size): it then stops as soon as the packed stream would exceed it, having
// written at most `packed_limit` bytes, and answers kOk with
// `EncodeSummary::over_limit` set. The caller then stores the data instead,
// by reading its source again; EncodeOrStore() does exactly that for a
// source and sink it can seek.
#pragma once

#include <cstdint>
#include <memory>

#include "lzh/method.h"
#include "lzh/result.h"
#include "lzh/stream.h"

namespace lzh {

struct EncodeOptions {
  // How hard the match finder and the parser work, 1 (fastest) to 9
  // (smallest output). 1 and 2 are a fast lazy parse, 3 to 9 a
  // near-optimal one; the default packs a few percent smaller than the
  // classic archivers.
  int level = 6;
  // Stop once the packed stream would grow past this many bytes.
  uint64_t packed_limit = UINT64_MAX;
  // Threads packing consecutive segments of a member at once (1: only the
  // caller's; at most 64). The packed stream is the same for every thread
  // count; each thread adds about 4 MiB (its match finder, parse buffers
  // and the segments in flight: two read, two more packed). A member of
  // one segment (up to 64 KiB, 128 KiB for -lh7-, when its size is known)
  // is packed on the caller's thread alone unless members after it were
  // told ahead (see Encoder::Ahead): an archiver of many files keeps its
  // threads busy by telling the encoder the next few.
  int threads = 1;
};

struct EncodeSummary {
  Method method = Method::kLh0;  // what the packed stream is
  uint64_t original_size = 0;    // bytes read from the source
  uint64_t packed_size = 0;      // bytes written to the sink
  uint16_t crc = 0;              // CRC-16 of the original bytes
  // The encoder stopped at `packed_limit`: the data did not shrink enough,
  // `packed_size` bytes were written and the rest was not read.
  bool over_limit = false;
};

// What the caller knows of one member, for Encoder::Encode.
struct MemberPlan {
  // The member's length when known, else 0. A long member is packed in
  // longer segments (fewer boundaries, the same number of threads kept
  // busy); the packed stream depends on it, so the same size gives the
  // same archive.
  uint64_t size = 0;
  // Stop once the packed stream would grow past this many bytes (never
  // past the limit the encoder was made with).
  uint64_t packed_limit = UINT64_MAX;
};

class Encoder {
 public:
  Encoder(Method method, uint64_t packed_limit)
      : method_(method), packed_limit_(packed_limit) {}
  virtual ~Encoder() = default;

  // Packs everything `in` holds into `out`. Answers kOk (see
  // EncodeSummary::over_limit), kIoError when the source fails or the sink
  // refuses a write. An encoder object may be used for many members, one
  // after the other (not from two threads at once); it keeps its tables,
  // buffers and helper threads from one to the next.
  Result Encode(ByteSource& in, ByteSink& out, EncodeSummary* summary) {
    return Encode(in, out, summary, MemberPlan{});
  }
  // The same, with what the caller knows of the member.
  virtual Result Encode(ByteSource& in, ByteSink& out, EncodeSummary* summary,
                        const MemberPlan& plan) = 0;

  // Reading ahead across members. On several threads an encoder that
  // knows which members come next reads them and packs their first
  // segments while the last ones of the member before are still being
  // packed, so no thread sits idle at the end of a member. Ahead() adds
  // `in`, read from its position now on, to the members that later calls
  // of Encode() will be given, in order, after the one packed next: each
  // with the same source, its plan as told here (the size cuts the
  // segments; the limit of the Encode() call counts too). Leave the source
  // alone, and alive, until its Encode() or DropAhead(). Every member's
  // packed stream stays what it would be alone; one that stops early (at
  // its limit, on a failing source or sink) takes nothing from those told
  // after it. An Encode() of a source not told packs it before those told
  // if none of them has been read yet; otherwise it forgets every member
  // told, as DropAhead() does, whose sources may have been read in part.
  // An encoder on one thread ignores what it is told.
  virtual void Ahead(ByteSource& in, const MemberPlan& plan) {
    (void)in;
    (void)plan;
  }
  virtual void DropAhead() {}
  // The plan `in` was told ahead with when it is the next member to pack,
  // else nullptr.
  virtual const MemberPlan* PlannedAhead(const ByteSource& in) const {
    (void)in;
    return nullptr;
  }

  Method method() const { return method_; }
  uint64_t packed_limit() const { return packed_limit_; }

 private:
  const Method method_;
  const uint64_t packed_limit_;
};

// The encoder of `method`; nullptr for a method this library does not pack
// (see MethodInfo::encodes; -lhd- has no data to pack).
std::unique_ptr<Encoder> CreateEncoder(Method method,
                                       const EncodeOptions& options = {});

// Packs `in` with `method` into `out` from their current positions (the
// member's size known from the source); when the packed stream would not
// be smaller than the original, rewinds both and stores the data as -lh0-
// instead. `summary->method` tells which.
// kUnsupportedMethod for a method we do not pack, kIoError on a failing
// source or sink (or one that cannot seek back).
Result EncodeOrStore(Method method, SeekableSource& in, SeekableSink& out,
                     EncodeSummary* summary, const EncodeOptions& options = {});

// The same with an encoder made once by CreateEncoder and kept for every
// member of an archive (one per thread that packs members): what it sets
// up for a member (tables, buffers, helper threads) then serves the next,
// which counts on archives of many small files.
Result EncodeOrStore(Encoder& encoder, SeekableSource& in, SeekableSink& out,
                     EncodeSummary* summary);

// Tells `encoder` that EncodeOrStore(encoder, in, ...) will come for `in`,
// from its current position, after the members told before (see
// Encoder::Ahead): an archiver tells the next few members before packing
// one, and each then packs while the one before it finishes.
void EncodeOrStoreAhead(Encoder& encoder, SeekableSource& in);

}  // namespace lzh
