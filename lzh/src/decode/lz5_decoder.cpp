// -lz5- (LArc, and LHarc's compatible mode): LZSS over a 4 KiB ring, as in
// the classic LZSS program. A flag byte announces eight items, low bit
// first: 1 is a literal byte, 0 a two-byte match of a 12-bit absolute ring
// position (low byte, then high nibble in the second byte's top) and a
// length - 3 in its low nibble. Writing starts 18 bytes before the ring's
// end, over a fixed pattern the archiver set up (below), which matches may
// refer to from the first byte on.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/ring_position.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

constexpr uint32_t kRing = 4096;
constexpr uint32_t kFirstWrite = kRing - 18;

// LArc's ring before the first byte: each byte value 13 times, then 0 to
// 255, then 255 down to 0, 128 zeros, 110 blanks, and zeros in the 18
// bytes where writing starts.
void FillInitialRing(uint8_t* ring) {
  std::memset(ring, 0, kRing);
  uint8_t* p = ring;
  for (int value = 0; value < 256; ++value, p += 13) {
    std::memset(p, value, 13);
  }
  for (int value = 0; value < 256; ++value) *p++ = static_cast<uint8_t>(value);
  for (int value = 255; value >= 0; --value) {
    *p++ = static_cast<uint8_t>(value);
  }
  p += 128;
  std::memset(p, ' ', kFirstWrite - (p - ring));
}

class Lz5Decoder final : public WindowDecoder {
 public:
  Lz5Decoder(ByteSource& packed, uint64_t size)
      : WindowDecoder(packed, size, kRing) {
    // history()[kRing - d] is the byte d positions before the first write.
    uint8_t ring[kRing];
    FillInitialRing(ring);
    for (uint32_t d = 1; d <= kRing; ++d) {
      history()[kRing - d] = ring[(kFirstWrite + kRing - d) % kRing];
    }
  }

 private:
  void DecodeUntil(const uint8_t* stop) override {
    DecodeItems(stop, [this](BitReader& bits, uint8_t* out) {
      if (flags_left_ == 0) {
        flags_ = bits.Get(8);
        flags_left_ = 8;
      }
      bool literal = flags_ & 1;
      flags_ >>= 1;
      --flags_left_;
      if (literal) {
        *out = static_cast<uint8_t>(bits.Get(8));
        ring_.Advance(1);
        return out + 1;
      }
      uint32_t low = bits.Get(8);
      uint32_t high = bits.Get(8);
      uint32_t position = low | (high & 0xF0) << 4;
      uint32_t length = (high & 0x0F) + 3;
      CopyMatch(out, ring_.DistanceTo(position), length);
      ring_.Advance(length);
      return out + length;
    });
  }

  uint32_t flags_ = 0;
  int flags_left_ = 0;
  RingPosition<kRing, kFirstWrite> ring_;
};

}  // namespace

std::unique_ptr<Decoder> MakeLz5Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Lz5Decoder>(packed, size);
}

}  // namespace lzh::internal
