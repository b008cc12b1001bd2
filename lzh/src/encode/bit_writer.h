// Packs bit fields most significant bit first, the order of every LZH
// Huffman stream. Bits accumulate in a 64-bit register holding fewer than
// 32 pending bits between calls; whole 32-bit words go to a byte buffer the
// caller reserves room in (Reserve) before a run of Put calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzh::encode {

class BitWriter {
 public:
  // Forgets everything written, keeping the buffer.
  void Clear() {
    used_ = 0;
    acc_ = 0;
    pending_ = 0;
  }

  // Makes sure `bits` more bits fit without reallocating.
  void Reserve(size_t bits) {
    size_t need = used_ + (bits + pending_) / 8 + 8;
    if (need > bytes_.size()) bytes_.resize(need + need / 2);
  }

  // Appends the low `count` bits of `value` (count <= 32, value < 2^count).
  // Needs room from Reserve().
  void Put(int count, uint32_t value) {
    acc_ = (acc_ << count) | value;
    pending_ += count;
    if (pending_ >= 32) {
      pending_ -= 32;
      uint32_t word = static_cast<uint32_t>(acc_ >> pending_);
      uint8_t* out = bytes_.data() + used_;
      out[0] = static_cast<uint8_t>(word >> 24);
      out[1] = static_cast<uint8_t>(word >> 16);
      out[2] = static_cast<uint8_t>(word >> 8);
      out[3] = static_cast<uint8_t>(word);
      used_ += 4;
    }
  }

  // Bytes that are complete; the pending bits stay for the next block.
  size_t CompleteBytes() {
    while (pending_ >= 8) {
      pending_ -= 8;
      bytes_[used_++] = static_cast<uint8_t>(acc_ >> pending_);
    }
    return used_;
  }
  const uint8_t* data() const { return bytes_.data(); }

  // Forgets the first `count` complete bytes (they have been written out).
  void Drop(size_t count) {
    std::copy(bytes_.begin() + count, bytes_.begin() + used_, bytes_.begin());
    used_ -= count;
  }

  // Appends every bit `other` holds, pending ones included.
  void Append(BitWriter& other) {
    const size_t bytes = other.CompleteBytes();
    Reserve(bytes * 8 + 64);
    size_t i = 0;
    for (; i + 4 <= bytes; i += 4) {
      const uint8_t* b = other.bytes_.data() + i;
      Put(32, uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 |
                  uint32_t{b[2]} << 8 | b[3]);
    }
    for (; i < bytes; ++i) Put(8, other.bytes_[i]);
    if (other.pending_ != 0) {
      Put(other.pending_,
          static_cast<uint32_t>(other.acc_ & ((1u << other.pending_) - 1)));
    }
  }

  // Pads the last byte with zero bits; afterwards every bit is complete.
  void PadToByte() {
    if (pending_ % 8 != 0) Put(8 - pending_ % 8, 0);
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t used_ = 0;   // complete bytes in bytes_
  uint64_t acc_ = 0;  // pending bits are its low `pending_` bits
  int pending_ = 0;
};

}  // namespace lzh::encode
