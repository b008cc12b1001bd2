// Table-driven decoding of a canonical Huffman code (codes of up to 16
// bits, assigned in order of length and then of symbol, as LHA does).
//
// Layout: the first 2^kBits entries are indexed by the next kBits bits of
// input. An entry is value << 6 | length: consume `length` bits and take
// `value`, the symbol or whatever the builder was given for it (a
// distance's base and extra bits, say). Codes longer than kBits share a
// primary entry per kBits-bit prefix, which then holds offset << 6 | kLong
// and points to a subtable of 2^(16 - kBits) entries indexed by the next
// 16 bits' low part. A code
// is accepted only when it is complete (the code space exactly filled), so
// every entry is defined and decoding needs no error check; a table of a
// single symbol and length 0 (the archivers' way to say "always this one")
// consumes no bits.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "lzh/src/decode/bit_reader.h"

namespace lzh::internal {

inline constexpr int kMaxCodeLength = 16;

template <int kBits, int kSymbols>
class HuffmanTable {
 public:
  // Builds the code for lengths[0..count) (0 = unused symbol); symbol s
  // decodes to values[s] (below 2^26), or to s when `values` is null.
  // false when a length exceeds 16 or the code is oversubscribed or
  // incomplete.
  bool Build(const uint8_t* lengths, int count,
             const uint32_t* values = nullptr);
  // Every input decodes to `value` without consuming bits.
  void SetSingle(uint32_t value) { entries_.fill(value << kValueShift); }

  // Needs 16 valid bits in `bits`.
  uint32_t Decode(BitReader& bits) const {
    uint32_t entry = entries_[bits.Peek(kBits)];
    if (entry & kLong) [[unlikely]] {
      entry = entries_[(entry >> kValueShift) + (bits.Peek(16) & kSubMask)];
    }
    bits.Skip(entry & kLengthMask);
    return entry >> kValueShift;
  }

 private:
  static constexpr uint32_t kLengthMask = 0x1F;
  static constexpr uint32_t kLong = 0x20;
  static constexpr int kValueShift = 6;
  static constexpr int kSubBits = kMaxCodeLength - kBits;
  static constexpr uint32_t kSubMask = (1u << kSubBits) - 1;
  // Primary entries, then at most one subtable per long symbol.
  static constexpr int kEntries = (1 << kBits) + kSymbols * (1 << kSubBits);

  std::array<uint32_t, kEntries> entries_;
};

template <int kBits, int kSymbols>
bool HuffmanTable<kBits, kSymbols>::Build(const uint8_t* lengths, int count,
                                          const uint32_t* values) {
  int per_length[kMaxCodeLength + 1] = {};
  for (int i = 0; i < count; ++i) {
    if (lengths[i] > kMaxCodeLength) return false;
    ++per_length[lengths[i]];
  }
  // Code space used, in units of 2^-16; exactly full for a complete code.
  uint32_t space = 0;
  uint32_t next_code[kMaxCodeLength + 1];
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    next_code[length] = space >> (kMaxCodeLength - length);
    space += static_cast<uint32_t>(per_length[length])
             << (kMaxCodeLength - length);
  }
  if (space != 1u << kMaxCodeLength) return false;

  constexpr int kPrimary = 1 << kBits;
  std::fill(entries_.begin(), entries_.begin() + kPrimary, 0);
  int next_subtable = kPrimary;
  for (int symbol = 0; symbol < count; ++symbol) {
    int length = lengths[symbol];
    if (length == 0) continue;
    uint32_t code = next_code[length]++;
    uint32_t value = values ? values[symbol] : static_cast<uint32_t>(symbol);
    uint32_t entry = value << kValueShift | length;
    if (length <= kBits) {
      uint32_t first = code << (kBits - length);
      uint32_t span = 1u << (kBits - length);
      for (uint32_t i = 0; i < span; ++i) entries_[first + i] = entry;
      continue;
    }
    uint32_t prefix = code >> (length - kBits);
    if (!(entries_[prefix] & kLong)) {
      entries_[prefix] =
          static_cast<uint32_t>(next_subtable) << kValueShift | kLong;
      next_subtable += 1 << kSubBits;
    }
    uint32_t base = entries_[prefix] >> kValueShift;
    uint32_t low = code & ((1u << (length - kBits)) - 1);
    uint32_t first = base + (low << (kMaxCodeLength - length));
    uint32_t span = 1u << (kMaxCodeLength - length);
    for (uint32_t i = 0; i < span; ++i) entries_[first + i] = entry;
  }
  return true;
}

}  // namespace lzh::internal
