// One static-Huffman block of the -lh5-, -lh6- and -lh7- stream:
//
//   16 bits        number of symbols in the block (1..65535)
//   T lengths      the pre-tree that codes the C lengths (19 symbols)
//   C lengths      the literal/length tree (510 symbols: bytes 0..255,
//                  then match lengths 3..256)
//   P lengths      the distance-class tree (dictionary bits + 1 symbols)
//   symbols        C code; after a length, P code of the distance class
//                  and its extra bits
//
// A distance d (1..window) is sent as offset = d - 1: its class is the bit
// length of the offset (0 for offset 0) and classes above 1 are followed by
// the offset's low (class - 1) bits. A tree with a single used symbol is
// sent as that symbol alone, and its symbols then cost no bits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "lzh/src/encode/bit_writer.h"

namespace lzh::encode {

inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 256;
inline constexpr int kNumC = 256 + kMaxMatch - kMinMatch + 1;  // 510
inline constexpr int kNumT = 19;
inline constexpr int kMaxP = 17;  // 16 dictionary bits + 1
inline constexpr size_t kMaxBlockSymbols = 65535;

// A literal (code < 256) or a match (code = 256 + length - 3, offset =
// distance - 1).
struct Symbol {
  uint16_t code;
  uint16_t offset;
};

inline Symbol Literal(uint8_t byte) { return {byte, 0}; }
inline Symbol Match(int length, int distance) {
  return {static_cast<uint16_t>(256 + length - kMinMatch),
          static_cast<uint16_t>(distance - 1)};
}
inline int OffsetClass(uint32_t offset) { return std::bit_width(offset); }

// The parameters of one method's stream.
struct StreamFormat {
  int dict_bits;  // 13, 15 or 16
  int num_p;      // dict_bits + 1
  int p_bits;     // width of the P-tree size field: 4 for -lh5-, else 5

  static StreamFormat ForDictBits(int dict_bits) {
    return {dict_bits, dict_bits + 1, dict_bits + 1 > 14 ? 5 : 4};
  }
  uint32_t window() const { return uint32_t{1} << dict_bits; }
};

struct BlockStats {
  uint32_t c[kNumC];
  uint32_t p[kMaxP];
  uint32_t symbols;
};

void CountSymbols(const Symbol* symbols, size_t count, BlockStats* stats);

// The three trees of a block, built from its statistics.
struct BlockCode {
  uint8_t c_len[kNumC];
  uint16_t c_code[kNumC];
  uint8_t p_len[kMaxP];
  uint16_t p_code[kMaxP];
  uint8_t t_len[kNumT];
  uint16_t t_code[kNumT];
  int c_single;  // the lone C symbol, or -1 when the tree is a real code
  int p_single;  // the lone (or no) P symbol, or -1
  int t_single;
};

void BuildBlockCode(const BlockStats& stats, const StreamFormat& format,
                    BlockCode* code);

// Writes the block: header, trees and `count` symbols (1..65535).
void WriteBlock(const Symbol* symbols, size_t count, const BlockCode& code,
                const StreamFormat& format, BitWriter* out);

}  // namespace lzh::encode
