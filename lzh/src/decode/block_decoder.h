// The decoding loop of the methods that send their Huffman codes per
// block: -lh3- (LHarc 2's tables, lh3_decoder.cpp) and -lh4- to -lh7-,
// -lhx- and LHARK's method (LHA's tables, static_huffman_decoder.h).
//
// A block is the number of symbols it holds (never 0) and the codes they
// are read with, which the method reads in StartBlock(), then the symbols.
// Symbols 0-255 are literal bytes, the rest matches: of length symbol -
// 253, or, for a method with a table of lengths (kLengthTable), base +
// extra bits as length_of_[symbol - 256] gives them (base << 5 | extra);
// then a position code whose value is a distance's base << 5 | its number
// of extra bits, and those bits. A symbol, its length bits, the position
// code and the distance bits take at most 56 bits, one refill.
#pragma once

#include <cstdint>

#include "lzh/src/decode/huffman_table.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {

template <int kSymbolCount, int kPositionCount, bool kLengthTable>
class BlockDecoder : public WindowDecoder {
 protected:
  static constexpr int kSymbols = kSymbolCount;
  static constexpr int kPositions = kPositionCount;

  BlockDecoder(ByteSource& packed, uint64_t original_size, size_t history)
      : WindowDecoder(packed, original_size, history) {}

  // Reads the next block's symbol count into block_left_ and its codes
  // into symbol_code_ and position_code_; false, with the failure
  // recorded, when the block cannot be read.
  virtual bool StartBlock() = 0;

  uint32_t block_left_ = 0;
  HuffmanTable<11, kSymbols> symbol_code_;
  HuffmanTable<8, kPositions> position_code_;
  uint32_t length_of_[kLengthTable ? kSymbols - 256 : 1];

 private:
  void DecodeUntil(const uint8_t* stop) final {
    uint8_t* out = out_;
    while (out < stop) {
      if (block_left_ == 0 && !StartBlock()) break;
      BitReader bits = bits_;
      uint32_t left = block_left_;
      while (left != 0 && out < stop && bits.CanRefillFast()) {
        bits.RefillFast();
        unsigned symbol = symbol_code_.Decode(bits);
        --left;
        if (symbol < 256) {
          *out++ = static_cast<uint8_t>(symbol);
          continue;
        }
        unsigned length;
        if constexpr (kLengthTable) {
          uint32_t entry = length_of_[symbol - 256];
          length = (entry >> 5) + bits.Get(entry & 31);
        } else {
          length = symbol - 253;
        }
        uint32_t position = position_code_.Decode(bits);
        uint32_t distance = (position >> 5) + bits.Get(position & 31);
        CopyMatch(out, distance, length);
        out += length;
      }
      bits_ = bits;
      block_left_ = left;
      if (!bits_.CanRefillFast()) bits_.Refill();
      if (bits_.overrun()) break;
    }
    out_ = out;
  }
};

}  // namespace lzh::internal
