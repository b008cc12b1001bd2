// -pm1- (PMarc 1): LZSS with fixed codes that widen as the output grows,
// and literals coded by recency (recent_bytes.h).
//
// The stream opens with 5 bits choosing one of 32 code shapes for the
// literals' ranges (kRangeShapes). Then commands, each a bit: 0 = a match;
// 1 = a run of literals and, unless it holds the most (216), a match
// after it.
//   - run length: 2 bits x < 3: 1 + x; else 3 bits < 7: 4 + x; else 4
//     bits < 14: 11 + x; 14: 25 + 6 bits; 15: 89 + 7 bits;
//   - a literal: its range a-f by the shape's code, then n places back in
//     the recency list from a base and extra bits: a 0+4, b 16+4, c 32+5,
//     d 64+6, e 128+6, f 192+6;
//   - a match's kind 0-5, from 1 to 3 bits (kMatchKind), where the bits
//     that would name a kind the output is too short for are not sent;
//   - its length: kinds 0 and 1 are 2 bytes; else 2 bits x < 3: 3 + x;
//     else 3 bits < 5: 6 + x; 5: 11 + 2 bits; 6: 15 + 3 bits; 7: 6 bits <
//     62: 23 + x; 62: 85 + 5 bits; 63: 117 + 7 bits;
//   - its distance - 1, from a base and extra bits by kind: 0 and 2: 0+6;
//     1: 64+8; 3: 64, 4: 576, 5: 2624, each with as many bits as the
//     output so far needs (at least 8; at most 9, 11, 13).
// A match never reaches before the start of the output. The archivers'
// streams may stop a few bits short of their last command; the bits past
// the end read as 0.
#include <string_view>

#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/recent_bytes.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

constexpr size_t kWindow = 16384;  // holds the farthest distance, 10,816
constexpr unsigned kLongestRun = 216;
constexpr uint64_t kTolerated = 64;  // bits read past the end

// The 32 shapes of the literal ranges' code: a tree written with a leaf
// for each range, 0 the left branch and 1 the right. Shape 17 reaches d
// and e twice and a and b never, as PMarc has it; shape 31 is no code,
// range a always.
constexpr std::string_view kRangeShapes[32] = {
    "((((a b) c) d) (e f))",
    "(((a b) (c f)) (d e))",
    "(((a b) c) (d (e f)))",
    "((a (b c)) (d (e f)))",
    "((a (b d)) (c (e f)))",
    "((a (b (e f))) (c d))",
    "((a b) ((c d) (e f)))",
    "((a b) ((c (e f)) d))",
    "((a b) (c (d (e f))))",
    "(a (((b f) c) (d e)))",
    "(a (((b (e f)) c) d))",
    "(a (((b c) d) (e f)))",
    "(a ((b (c f)) (d e)))",
    "(a ((b c) (d (e f))))",
    "(a ((b (d (e f))) c))",
    "(a (b ((c d) (e f))))",
    "(a (b (c (d (e f)))))",
    "(((d e) c) (d e))",
    "((a (b e)) (c d))",
    "((a b) (c (d e)))",
    "(a (((b e) c) d))",
    "(a ((b c) (d e)))",
    "(a ((b (d e)) c))",
    "(a (b (c (d e))))",
    "(((a b) c) d)",
    "((a (b d)) c)",
    "((a b) (c d))",
    "(a ((b d) c))",
    "(a (b (c d)))",
    "(a (b c))",
    "(a b)",
    "a",
};

// A shape as nodes: node[i][bit] is a leaf (kLeaf | range) or the index
// of the next node; node 0 is the root, kLeaf | range when a leaf.
constexpr uint8_t kLeaf = 0x80;
struct RangeCode {
  uint8_t root = 0;
  uint8_t node[8][2] = {};
};

// Parses the shape at text[at...] into `code`; answers the node or leaf.
uint8_t ParseShape(std::string_view text, size_t& at, RangeCode& code,
                   int& nodes) {
  while (text[at] == ' ') ++at;
  if (text[at] != '(') return kLeaf | (text[at++] - 'a');
  ++at;
  int index = nodes++;
  code.node[index][0] = ParseShape(text, at, code, nodes);
  code.node[index][1] = ParseShape(text, at, code, nodes);
  while (text[at] == ' ') ++at;
  ++at;  // ')'
  return static_cast<uint8_t>(index);
}

RangeCode RangeCodeOf(std::string_view shape) {
  RangeCode code;
  size_t at = 0;
  int nodes = 0;
  code.root = ParseShape(shape, at, code, nodes);
  return code;
}

struct BaseAndBits {
  uint16_t base;
  uint8_t bits;
};
constexpr BaseAndBits kLiteral[6] = {{0, 4},  {16, 4},  {32, 5},
                                     {64, 6}, {128, 6}, {192, 6}};

class Pm1Decoder final : public WindowDecoder {
 public:
  Pm1Decoder(ByteSource& packed, uint64_t size)
      : WindowDecoder(packed, size, kWindow) {
    input_.tolerated_overrun_bits = kTolerated;
  }

 private:
  void DecodeUntil(const uint8_t* stop) override;
  unsigned MatchKind(BitReader& bits) const;
  uint8_t* Match(BitReader& bits, uint8_t* out);
  // A bit that is sent only once the output has `threshold` bytes;
  // `otherwise` before.
  unsigned BitFrom(BitReader& bits, uint64_t threshold,
                   unsigned otherwise) const {
    return produced_ >= threshold ? bits.Get(1) : otherwise;
  }

  RecentBytes recent_;
  bool started_ = false;
  RangeCode ranges_;
  uint64_t produced_ = 0;
};

unsigned RunLength(BitReader& bits) {
  unsigned x = bits.Get(2);
  if (x < 3) return 1 + x;
  if ((x = bits.Get(3)) < 7) return 4 + x;
  if ((x = bits.Get(4)) < 14) return 11 + x;
  return x == 14 ? 25 + bits.Get(6) : 89 + bits.Get(7);
}

unsigned MatchLength(BitReader& bits) {
  unsigned x = bits.Get(2);
  if (x < 3) return 3 + x;
  x = bits.Get(3);
  if (x < 5) return 6 + x;
  if (x == 5) return 11 + bits.Get(2);
  if (x == 6) return 15 + bits.Get(3);
  x = bits.Get(6);
  if (x < 62) return 23 + x;
  return x == 62 ? 85 + bits.Get(5) : 117 + bits.Get(7);
}

// The kinds as bits: 0 0 x -> x (0 or 1; x only from 64 bytes on), 0 1 ->
// 4 (from 576), 1 0 -> 3 (from 64), 1 1 1 -> 2, 1 1 0 -> 5 (from 2624);
// a bit not sent reads as the kind still possible.
unsigned Pm1Decoder::MatchKind(BitReader& bits) const {
  if (bits.Get(1) == 0) {
    if (BitFrom(bits, 576, 0)) return 4;
    return BitFrom(bits, 64, 0);
  }
  if (BitFrom(bits, 64, 1) == 0) return 3;
  return BitFrom(bits, 2624, 1) ? 2 : 5;
}

uint8_t* Pm1Decoder::Match(BitReader& bits, uint8_t* out) {
  unsigned kind = MatchKind(bits);
  unsigned length = kind < 2 ? 2 : MatchLength(bits);
  constexpr BaseAndBits kDistance[6] = {{0, 6},  {64, 8},   {0, 6},
                                        {64, 9}, {576, 11}, {2624, 13}};
  BaseAndBits range = kDistance[kind];
  if (kind >= 3) {
    // As many bits as reach the start of the output, at least 8.
    uint64_t reach = produced_ - range.base;
    unsigned bits_needed = 8;
    while (bits_needed < range.bits && reach >= (uint64_t{1} << bits_needed)) {
      ++bits_needed;
    }
    range.bits = static_cast<uint8_t>(bits_needed);
  }
  uint32_t back = range.base + bits.Get(range.bits);
  if (back >= produced_) {
    Fail(Result::kCorrupt);
    return nullptr;
  }
  CopyMatch(out, back + 1, length);
  recent_.MoveToFront(out, length);
  produced_ += length;
  return out + length;
}

void Pm1Decoder::DecodeUntil(const uint8_t* stop) {
  uint8_t* out = out_;
  BitReader bits = bits_;
  if (!started_) {
    ranges_ = RangeCodeOf(kRangeShapes[bits.Read(5)]);
    started_ = true;
  }
  while (out < stop && !bits.overrun()) {
    bits.Refill();
    if (bits.Get(1) == 1) {
      unsigned run = RunLength(bits);
      for (unsigned i = 0; i < run; ++i) {
        bits.Refill();
        uint8_t at = ranges_.root;
        while (!(at & kLeaf)) at = ranges_.node[at][bits.Get(1)];
        const BaseAndBits& literal = kLiteral[at & ~kLeaf];
        uint8_t byte = recent_.Nth(literal.base + bits.Get(literal.bits));
        recent_.MoveToFront(byte);
        *out++ = byte;
      }
      produced_ += run;
      if (run == kLongestRun) continue;
      bits.Refill();
    }
    uint8_t* after = Match(bits, out);
    if (after == nullptr) break;
    out = after;
  }
  bits_ = bits;
  out_ = out;
}

}  // namespace

std::unique_ptr<Decoder> MakePm1Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Pm1Decoder>(packed, size);
}

}  // namespace lzh::internal
