// The decoder of -lh4- to -lh7-, -lhx- and LHARK's method: LZ77 with
// Huffman codes sent per block (block_decoder.h).
//
// A block: the number of symbols (16 bits, never 0), then three code
// tables, then the symbols. Symbols 0-255 are literal bytes, the rest
// matches, each followed by a position code p and its extra bits giving
// the distance. The tables:
//   - the code-length code (19 symbols, count in 5 bits): lengths 0-6 in 3
//     bits, longer ones as 7 followed by one 1-bit per step and a 0; after
//     the third length, 2 bits of zero lengths;
//   - the symbol code (count in 9 bits), its lengths coded with the
//     code-length code: 0 = one unused symbol, 1 = 3-18 unused (4 more
//     bits), 2 = 20-531 unused (9 more bits), n = length n - 2;
//   - the position code (count in 4, 5 or 6 bits), lengths as in the first.
// A count of 0 is followed by the one symbol that table always yields.
//
// LHA's methods (kLhark false) differ only in their window: kDictBits =
// 12 (-lh4-), 13 (-lh5-), 15 (-lh6-), 16 (-lh7-) or 19 (-lhx-). Symbols
// 256-509 are matches of length symbol - 253 (3 to 256); position code p
// stands for distances from 2^(p-1) + 1 on, with p - 1 extra bits (p = 0:
// distance 1). The position code has one symbol more than the window has
// bits, and at least 14 symbols, so -lh4- streams can name distances up
// to 8 KiB; the history is kept that long for them, as lhasa does, though
// no -lh4- archiver reaches past 4 KiB.
//
// LHARK (kLhark true, a 64 KiB window) codes longer matches and finer
// distances: symbols 256-263 are lengths 3-10, 264-287 lengths from
// ((4 + (s & 3)) << k) + 3 with k = (s - 260) / 4 extra bits, 288 length
// 514; the extra bits come before the position code. Position codes 0-3
// are distances 1-4, p >= 4 distances from ((2 + (p & 1)) << k) + 1 with
// k = (p - 2) / 2 extra bits, up to 32 codes (65,536 bytes back); the
// count takes 6 bits.
//
// Every distance a position code can express lies inside the history; a
// table with more position codes than that is refused.
#pragma once

#include <algorithm>
#include <memory>

#include "lzh/decoder.h"
#include "lzh/src/decode/block_decoder.h"
#include "lzh/src/decode/huffman_table.h"

namespace lzh::internal {

// The block loop these methods instantiate: their symbols, position codes
// and, for LHARK, the table of match lengths.
template <int kDictBits, bool kLhark>
using LhaBlockDecoder = BlockDecoder<kLhark ? 289 : 510,
                                     kLhark            ? 32
                                     : kDictBits <= 13 ? 14
                                                       : kDictBits + 1,
                                     kLhark>;

template <int kDictBits, bool kLhark = false>
class StaticHuffmanDecoder final : public LhaBlockDecoder<kDictBits, kLhark> {
  using Base = LhaBlockDecoder<kDictBits, kLhark>;
  using Base::bits_;
  using Base::block_left_;
  using Base::Fail;
  using Base::length_of_;
  using Base::position_code_;
  using Base::symbol_code_;

 public:
  StaticHuffmanDecoder(ByteSource& packed, uint64_t original_size)
      : Base(packed, original_size, kHistory) {
    std::memset(this->history(), ' ', kHistory);
    // The position table yields base << 5 | extra bits.
    for (int p = 0; p < kPositions; ++p) {
      uint32_t extra, base;
      if (kLhark) {
        extra = p < 4 ? 0 : (p - 2) / 2;
        base = p < 4 ? p + 1 : ((2u + (p & 1)) << extra) + 1;
      } else {
        extra = p == 0 ? 0 : p - 1;
        base = p == 0 ? 1 : (1u << (p - 1)) + 1;
      }
      distance_of_[p] = base << 5 | extra;
    }
    if (kLhark) {
      for (int s = 0; s < kMatchSymbols; ++s) {
        int symbol = s + 256;
        uint32_t extra = symbol < 264 || symbol == 288 ? 0 : (symbol - 260) / 4;
        uint32_t base = symbol < 264    ? symbol - 253
                        : symbol == 288 ? 514
                                        : ((4u + (symbol & 3)) << extra) + 3;
        length_of_[s] = base << 5 | extra;
      }
    }
  }

 private:
  static constexpr int kSymbols = Base::kSymbols;
  static constexpr int kMatchSymbols = kSymbols - 256;
  static constexpr int kLengthSymbols = 19;
  static constexpr int kPositions = Base::kPositions;
  static constexpr int kPositionCountBits = kLhark            ? 6
                                            : kDictBits <= 13 ? 4
                                                              : 5;
  static constexpr size_t kHistory =
      kLhark ? size_t{1} << kDictBits : size_t{1} << (kPositions - 1);

  bool StartBlock() override;
  bool ReadLengths(int count_bits, int symbols, int zeros_after,
                   uint8_t* lengths, int* single);
  bool ReadSymbolLengths();

  HuffmanTable<8, kLengthSymbols> length_code_;
  uint32_t distance_of_[kPositions];
};

// Reads a code-length or position table: its lengths go to lengths[0..
// symbols), or *single gets the one symbol of a table without lengths.
template <int kDictBits, bool kLhark>
bool StaticHuffmanDecoder<kDictBits, kLhark>::ReadLengths(int count_bits,
                                                          int symbols,
                                                          int zeros_after,
                                                          uint8_t* lengths,
                                                          int* single) {
  BitReader& bits = bits_;
  int count = static_cast<int>(bits.Read(count_bits));
  if (count == 0) {
    *single = static_cast<int>(bits.Read(count_bits));
    if (*single >= symbols) return Fail(Result::kCorrupt), false;
    return true;
  }
  if (count > symbols) return Fail(Result::kCorrupt), false;
  *single = -1;
  int i = 0;
  while (i < count) {
    bits.Refill();
    unsigned length = bits.Get(3);
    if (length == 7) {
      while (bits.Get(1) == 1) {
        if (++length > kMaxCodeLength) {
          return Fail(Result::kBadHuffmanTable), false;
        }
        if (bits.overrun()) return Fail(Result::kTruncated), false;
        bits.Refill();
      }
    }
    lengths[i++] = static_cast<uint8_t>(length);
    if (i == zeros_after) {
      for (unsigned zeros = bits.Get(2); zeros > 0 && i < symbols; --zeros) {
        lengths[i++] = 0;
      }
    }
  }
  std::fill(lengths + i, lengths + symbols, 0);
  return true;
}

template <int kDictBits, bool kLhark>
bool StaticHuffmanDecoder<kDictBits, kLhark>::ReadSymbolLengths() {
  BitReader& bits = bits_;
  int count = static_cast<int>(bits.Read(9));
  if (count == 0) {
    unsigned single = bits.Read(9);
    if (single >= kSymbols) return Fail(Result::kCorrupt), false;
    symbol_code_.SetSingle(single);
    return true;
  }
  if (count > kSymbols) return Fail(Result::kCorrupt), false;
  uint8_t lengths[kSymbols];
  int i = 0;
  while (i < count) {
    bits.Refill();
    unsigned code = length_code_.Decode(bits);
    if (code > 2) {
      lengths[i++] = static_cast<uint8_t>(code - 2);
      continue;
    }
    int zeros = code == 0 ? 1 : code == 1 ? bits.Get(4) + 3 : bits.Get(9) + 20;
    if (i + zeros > kSymbols) return Fail(Result::kCorrupt), false;
    std::fill(lengths + i, lengths + i + zeros, 0);
    i += zeros;
    if (bits.overrun()) return Fail(Result::kTruncated), false;
  }
  std::fill(lengths + i, lengths + kSymbols, 0);
  if (!symbol_code_.Build(lengths, kSymbols)) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  return true;
}

template <int kDictBits, bool kLhark>
bool StaticHuffmanDecoder<kDictBits, kLhark>::StartBlock() {
  block_left_ = bits_.Read(16);
  if (bits_.overrun()) return Fail(Result::kTruncated), false;
  if (block_left_ == 0) return Fail(Result::kCorrupt), false;
  uint8_t lengths[std::max(kLengthSymbols, kPositions)];
  int single = -1;
  if (!ReadLengths(5, kLengthSymbols, 3, lengths, &single)) return false;
  if (single >= 0) {
    length_code_.SetSingle(static_cast<uint32_t>(single));
  } else if (!length_code_.Build(lengths, kLengthSymbols)) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  if (!ReadSymbolLengths()) return false;
  if (!ReadLengths(kPositionCountBits, kPositions, -1, lengths, &single)) {
    return false;
  }
  if (single >= 0) {
    position_code_.SetSingle(distance_of_[single]);
  } else if (!position_code_.Build(lengths, kPositions, distance_of_)) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  if (bits_.overrun()) return Fail(Result::kTruncated), false;
  return true;
}

}  // namespace lzh::internal
