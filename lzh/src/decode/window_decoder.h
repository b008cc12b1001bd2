// The part every LZ decoder shares: the window, output serving, the end
// of the member and the check for packed data that ran dry.
//
// Layout of the buffer:
//
//   [0, history)            the last `history` bytes of output (at first
//                           the method's initial window contents)
//   [history, limit)        new output, decoded in one go by DecodeUntil()
//   [limit, limit + slack)  room for the tail of the last match and for
//                           copies that overshoot by a few bytes
//
// Output is decoded into the buffer, straight behind the history, so a
// match is a plain copy from `out - distance` with no wrap-around. When the
// caller has taken everything up to `limit`, the last `history` bytes move
// to the front and decoding goes on behind them. The buffer's size depends
// only on the method, never on the member.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "lzh/decoder.h"
#include "lzh/src/decode/bit_reader.h"

namespace lzh::internal {

class WindowDecoder : public Decoder {
 public:
  size_t Read(uint8_t* out, size_t size) final;
  std::span<const uint8_t> ReadView(size_t max_size) final;

 protected:
  // The longest match any method writes (LHARK's 514 bytes), plus the
  // overshoot of CopyMatch().
  static constexpr size_t kSlack = 514 + 30;

  WindowDecoder(ByteSource& packed, uint64_t original_size, size_t history);

  // The history area, to be filled with the initial window contents.
  uint8_t* history() { return buffer_.get(); }
  size_t history_size() const { return history_; }

  // Decodes whole symbols from `out_` on until it reaches `stop` (it may
  // pass it by one match) or something fails; a failure sets result_ and
  // leaves `out_` after the last good symbol.
  virtual void DecodeUntil(const uint8_t* stop) = 0;

  // The decoding loop of the methods without blocks: `item(bits, out)`
  // decodes one literal or match at `out` from a refilled reader and
  // returns where the output now ends.
  template <typename DecodeItem>
  void DecodeItems(const uint8_t* stop, DecodeItem item) {
    uint8_t* out = out_;
    BitReader bits = bits_;
    while (out < stop && !bits.overrun()) {
      bits.Refill();
      out = item(bits, out);
    }
    bits_ = bits;
    out_ = out;
  }

  // Records a failure; one found after the packed data ran out is put
  // down to that.
  void Fail(Result result) {
    result_ = bits_.overrun() ? Result::kTruncated : result;
  }

  PackedInput input_;
  BitReader bits_;
  uint8_t* out_;

 private:
  // Decodes more when everything decoded has been taken; false when there
  // is nothing more (the end, or a failure).
  bool Ready();
  void Produce();

  size_t history_;
  std::unique_ptr<uint8_t[]> buffer_;
  uint8_t* limit_;
  const uint8_t* read_;
  const uint8_t* ready_end_;  // decoded bytes the caller may take
  uint64_t left_;             // bytes of the member not yet decoded
};

// Copies a match of `length` bytes from `distance` back, the source
// overlapping the destination when distance < length, as in LZ77. May
// write up to 15 bytes past the end (the buffer's slack).
inline void CopyMatch(uint8_t* out, size_t distance, size_t length) {
  const uint8_t* from = out - distance;
  uint8_t* end = out + length;
  if (distance >= 16) {
    do {
      std::memcpy(out, from, 16);
      out += 16;
      from += 16;
    } while (out < end);
  } else if (distance >= 8) {
    do {
      std::memcpy(out, from, 8);
      out += 8;
      from += 8;
    } while (out < end);
  } else if (distance == 1) {
    std::memset(out, *from, length);
  } else {
    do {
      *out++ = *from++;
    } while (out < end);
  }
}

}  // namespace lzh::internal
