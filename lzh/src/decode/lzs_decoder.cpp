// -lzs- (LArc): LZSS over a 2 KiB ring with fixed-width codes. Each item
// is a flag bit: 1 and a literal byte, or 0, an 11-bit ring position and a
// 4-bit length - 2. Positions are absolute in LArc's ring, whose writing
// starts 17 bytes before its end; the ring starts out blank.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/ring_position.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

class LzsDecoder final : public WindowDecoder {
 public:
  LzsDecoder(ByteSource& packed, uint64_t size)
      : WindowDecoder(packed, size, kRing) {
    std::memset(history(), ' ', kRing);
  }

 private:
  static constexpr uint32_t kRing = 2048;
  static constexpr uint32_t kFirstWrite = kRing - 17;

  void DecodeUntil(const uint8_t* stop) override {
    DecodeItems(stop, [this](BitReader& bits, uint8_t* out) {
      if (bits.Get(1)) {
        *out = static_cast<uint8_t>(bits.Get(8));
        ring_.Advance(1);
        return out + 1;
      }
      uint32_t position = bits.Get(11);
      uint32_t length = bits.Get(4) + 2;
      CopyMatch(out, ring_.DistanceTo(position), length);
      ring_.Advance(length);
      return out + length;
    });
  }

  RingPosition<kRing, kFirstWrite> ring_;
};

}  // namespace

std::unique_ptr<Decoder> MakeLzsDecoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<LzsDecoder>(packed, size);
}

}  // namespace lzh::internal
