// Reading packed data a bit at a time, most significant bit first, as all
// LZH methods store their codes.
//
// `bits_` holds the next bits left-aligned; `count_` of them are valid
// (the rest are zero or repeat bytes already counted). Refill() tops the
// register up to at least 56 valid bits with one unaligned 8-byte load and
// no loop, which is enough for any whole symbol of the LHA methods (code,
// position code and extra bits take at most 47). The input buffer ends with
// zero padding, so loads never leave it; past the end of the packed data
// the reader delivers zero bits and overrun() turns true once one of them
// is consumed. A decoder checks overrun() at its block and chunk
// boundaries, so a stream that runs dry ends within a bounded amount of
// work.
//
// A decoder copies the reader into a local for its inner loop (the copy
// shares the input buffer) and copies it back afterwards, so the compiler
// can keep the register in a CPU register while bytes are stored; see
// CanRefillFast().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "lzh/stream.h"

namespace lzh::internal {

// The bytes behind a BitReader: a buffer of packed data refilled from the
// source, and what is known of the source's end.
struct PackedInput {
  explicit PackedInput(ByteSource& source);

  static constexpr size_t kCapacity = 32 * 1024;
  static constexpr size_t kPadding = 64;

  ByteSource* source;
  std::unique_ptr<uint8_t[]> buffer;
  uint64_t buffer_offset = 0;  // stream offset of buffer[0]
  bool ended = false;          // the source has no more bytes
  bool failed = false;         // ... because it failed
  uint64_t size = UINT64_MAX;  // stream length, once ended
  // Zero bits past the end that count as data: a method whose archivers
  // end streams a little short sets it.
  uint64_t tolerated_overrun_bits = 0;
};

class BitReader {
 public:
  explicit BitReader(PackedInput* input)
      : input_(input), p_(input->buffer.get()), end_(p_) {}

  void Refill() {
    if (!CanRefillFast()) [[unlikely]]
      RefillSlow();
    RefillFast();
  }

  // The refill of hot loops, which test CanRefillFast() in their loop
  // condition and leave the loop for Refill() when it fails: a loop that
  // calls no function keeps the reader's copy in CPU registers.
  bool CanRefillFast() const { return end_ - p_ >= 8; }
  void RefillFast() {
    uint64_t next;
    std::memcpy(&next, p_, 8);
    bits_ |= __builtin_bswap64(next) >> count_;
    p_ += (63 - count_) >> 3;
    count_ |= 56;
  }

  // The next n bits (0 <= n <= 32); needs n valid bits (Refill first).
  uint32_t Peek(unsigned n) const {
    return static_cast<uint32_t>((bits_ >> 1) >> (63 - n));
  }
  void Skip(unsigned n) {
    bits_ <<= n;
    count_ -= n;
  }
  uint32_t Get(unsigned n) {
    uint32_t value = Peek(n);
    Skip(n);
    return value;
  }
  // Get() with its own refill, for header fields outside the hot loops.
  uint32_t Read(unsigned n) {
    if (count_ < n) Refill();
    return Get(n);
  }

  // Bits consumed since the start of the stream.
  uint64_t consumed() const {
    return (input_->buffer_offset + (p_ - input_->buffer.get())) * 8 - count_;
  }
  // True once more bits were consumed than the packed data holds.
  bool overrun() const {
    return input_->ended &&
           consumed() > input_->size * 8 + input_->tolerated_overrun_bits;
  }
  bool failed() const { return input_->failed; }

 private:
  void RefillSlow();

  PackedInput* input_;
  const uint8_t* p_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
};

}  // namespace lzh::internal
