// Huffman codes for the static-Huffman blocks of -lh5- to -lh7-.
//
// Code lengths are optimal for the frequencies under a length limit (LZH
// decoders take at most 16 bits); codes are canonical the way every LHA
// decoder rebuilds them: shorter codes first, and within one length in
// symbol order. A table with one used symbol is not a code at all in the
// stream (the block header names the symbol and it costs no bits), so the
// builders leave every length 0 then; the caller tells that case apart.
#pragma once

#include <cstdint>

namespace lzh::encode {

inline constexpr int kMaxCodeLength = 16;

// Sets `lengths[0..count)` for `freqs[0..count)`: 0 for unused symbols and
// for a lone used symbol, otherwise a complete prefix code of at most
// `max_length` bits (2^max_length must be at least the number of used
// symbols). `count` is at most 1024.
void BuildLengths(const uint32_t* freqs, int count, int max_length,
                  uint8_t* lengths);

// The canonical codes of `lengths` (a complete code, or all zero).
void BuildCodes(const uint8_t* lengths, int count, uint16_t* codes);

}  // namespace lzh::encode
