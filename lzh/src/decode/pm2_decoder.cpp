// -pm2- (PMarc 2): LZSS with an 8 KiB window, literals coded by recency
// (recent_bytes.h), and two Huffman codes that the stream replaces at set
// points of the output.
//
// The stream opens with one bit that means nothing, then the codes. The
// code of items has up to 29 symbols:
//   0-7    a literal: the byte n places back in the recency list, n from
//          a base and extra bits (0+3, 8+3, 16+4, 32+5, 64+5, 96+5,
//          128+6, 192+6);
//   8-22   a match of 2 to 16 bytes (symbol - 6);
//   23-28  a match of 17+3, 25+3, 33+5, 65+6, 129+7 bits, or 256 bytes.
// A match's distance - 1: 6 bits for the 2-byte match; 0 for the 256-byte
// one; otherwise a symbol k of the position code, then 6 bits when k is 0
// and 2^(k+5) + k + 5 bits otherwise (so 64 to 8191).
//
// The item code: a count (5 bits) and a shortest length m (3 bits); m = 0
// means the one symbol count - 1, coded with no bits; otherwise a field
// width w (3 bits) and `count` lengths in w bits each (0 = unused, v =
// length m + v - 1). The position code: n lengths of 3 bits, a single
// used one meaning that symbol with no bits. It is read only when the item
// code has 10 or more symbols (and is not the single 256-byte match);
// otherwise the last one stays.
//
// Codes are read before the first item (items, then positions with n = 5),
// and after the item that reaches 1 KiB of output (positions, n = 6),
// 2 KiB (n = 7), 4 KiB (a bit: 1 = new items; then positions, n = 8), and
// every 4 KiB from 8 KiB on (a bit: 1 = new items and positions, n = 8).
// Codes are canonical, as LHA's; an incomplete one is refused, as is a
// length over 16 bits.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/huffman_table.h"
#include "lzh/src/decode/recent_bytes.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

constexpr size_t kWindow = 8192;
constexpr int kItemSymbols = 29;
constexpr int kItemCountLimit = 31;  // what 5 bits can say
constexpr int kPositionSymbols = 8;

struct BaseAndBits {
  uint16_t base;
  uint8_t bits;
};
constexpr BaseAndBits kLiteral[8] = {{0, 3},  {8, 3},  {16, 4},  {32, 5},
                                     {64, 5}, {96, 5}, {128, 6}, {192, 6}};
constexpr BaseAndBits kLongMatch[6] = {{17, 3}, {25, 3},  {33, 5},
                                       {65, 6}, {129, 7}, {256, 0}};

class Pm2Decoder final : public WindowDecoder {
 public:
  Pm2Decoder(ByteSource& packed, uint64_t size)
      : WindowDecoder(packed, size, kWindow) {
    std::memset(history(), ' ', kWindow);
    positions_.SetSingle(0);
  }

 private:
  void DecodeUntil(const uint8_t* stop) override;
  bool ReadCodes();
  bool ReadItemCode();
  bool ReadPositionCode(int count);

  RecentBytes recent_;
  HuffmanTable<8, kItemCountLimit> items_;
  HuffmanTable<7, kPositionSymbols> positions_;
  bool positions_follow_ = false;
  int stage_ = 0;
  uint64_t produced_ = 0;
  uint64_t next_codes_ = 0;
};

bool Pm2Decoder::ReadItemCode() {
  BitReader& bits = bits_;
  int count = static_cast<int>(bits.Read(5));
  int shortest = static_cast<int>(bits.Read(3));
  positions_follow_ = count >= 10 && !(count == 29 && shortest == 0);
  if (shortest == 0) {
    if (count == 0) return Fail(Result::kCorrupt), false;
    items_.SetSingle(count - 1);
    return true;
  }
  unsigned width = bits.Read(3);
  uint8_t lengths[kItemCountLimit];
  for (int i = 0; i < count; ++i) {
    unsigned v = bits.Read(width);
    unsigned length = v == 0 ? 0 : shortest + v - 1;
    if (length > kMaxCodeLength) return Fail(Result::kBadHuffmanTable), false;
    lengths[i] = static_cast<uint8_t>(length);
  }
  if (!items_.Build(lengths, count)) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  return true;
}

bool Pm2Decoder::ReadPositionCode(int count) {
  if (!positions_follow_) return true;
  BitReader& bits = bits_;
  uint8_t lengths[kPositionSymbols];
  int used = 0, last = 0;
  for (int i = 0; i < count; ++i) {
    lengths[i] = static_cast<uint8_t>(bits.Read(3));
    if (lengths[i] != 0) ++used, last = i;
  }
  if (used == 1) {
    positions_.SetSingle(last);
  } else if (!positions_.Build(lengths, count)) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  return true;
}

// The codes due at this point of the output, and when the next are due.
bool Pm2Decoder::ReadCodes() {
  BitReader& bits = bits_;
  bool ok = true;
  switch (stage_) {
    case 0:
      bits.Read(1);
      ok = ReadItemCode() && ReadPositionCode(5);
      next_codes_ = 1024;
      break;
    case 1:
      ok = ReadPositionCode(6);
      next_codes_ = 2048;
      break;
    case 2:
      ok = ReadPositionCode(7);
      next_codes_ = 4096;
      break;
    case 3:
      ok = (!bits.Read(1) || ReadItemCode()) && ReadPositionCode(8);
      next_codes_ = 8192;
      break;
    default:
      ok = !bits.Read(1) || (ReadItemCode() && ReadPositionCode(8));
      next_codes_ += 4096;
      break;
  }
  if (stage_ < 4) ++stage_;
  if (bits.overrun()) return Fail(Result::kTruncated), false;
  return ok;
}

void Pm2Decoder::DecodeUntil(const uint8_t* stop) {
  uint8_t* out = out_;
  BitReader bits = bits_;
  while (out < stop && !bits.overrun()) {
    if (produced_ >= next_codes_) {
      bits_ = bits;
      if (!ReadCodes()) break;
      bits = bits_;
    }
    bits.Refill();
    unsigned symbol = items_.Decode(bits);
    if (symbol < 8) {
      const BaseAndBits& literal = kLiteral[symbol];
      uint8_t byte = recent_.Nth(literal.base + bits.Get(literal.bits));
      recent_.MoveToFront(byte);
      *out++ = byte;
      ++produced_;
      continue;
    }
    unsigned match = symbol - 8;
    if (match >= 21) {
      bits_ = bits;
      Fail(Result::kCorrupt);
      break;
    }
    unsigned length;
    if (match < 15) {
      length = match + 2;
    } else {
      const BaseAndBits& range = kLongMatch[match - 15];
      length = range.base + bits.Get(range.bits);
    }
    uint32_t distance = 1;
    if (match == 0) {
      distance += bits.Get(6);
    } else if (match < 20) {
      unsigned k = positions_.Decode(bits);
      distance += k == 0 ? bits.Get(6) : (1u << (k + 5)) + bits.Get(k + 5);
    }
    CopyMatch(out, distance, length);
    recent_.MoveToFront(out, length);
    out += length;
    produced_ += length;
  }
  bits_ = bits;
  out_ = out;
}

}  // namespace

std::unique_ptr<Decoder> MakePm2Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Pm2Decoder>(packed, size);
}

}  // namespace lzh::internal
