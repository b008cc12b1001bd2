// -lh1- (LHarc 1): LZSS with a 4 KiB window and an adaptive Huffman code.
//
// Symbols 0-255 are literals, 256-313 matches of length symbol - 253 (3
// to 60). Their code is an adaptive tree (adaptive_code.h) that starts
// balanced with every count 1 and is updated after each symbol (counts
// halved and the tree rebuilt when the root reaches 8000h), so encoder and
// decoder change it in step. A match's distance - 1 follows: its top 6
// bits with a fixed code of 3 to 8 bits, then the low 6 bits as they are.
#include "lzh/src/decode/adaptive_code.h"
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

constexpr int kSymbols = 314;
constexpr uint32_t kWindow = 4096;

// The fixed code of a distance's top 6 bits: 1 value of 3 bits, 3 of 4, 8
// of 5, 12 of 6, 24 of 7 and 16 of 8, assigned in order. Indexed by the
// next 8 bits: value << 4 | code length.
struct DistanceCode {
  uint16_t entries[256];
};

constexpr DistanceCode MakeDistanceCode() {
  constexpr int kPerLength[] = {1, 3, 8, 12, 24, 16};
  DistanceCode code{};
  int value = 0;
  unsigned next = 0;  // the next code, left-aligned in 8 bits
  for (int i = 0; i < 6; ++i) {
    int length = 3 + i;
    for (int k = 0; k < kPerLength[i]; ++k, ++value) {
      unsigned span = 1u << (8 - length);
      for (unsigned j = 0; j < span; ++j) {
        code.entries[next + j] = static_cast<uint16_t>(value << 4 | length);
      }
      next += span;
    }
  }
  return code;
}

constexpr DistanceCode kDistanceCode = MakeDistanceCode();

class Lh1Decoder final : public WindowDecoder {
 public:
  Lh1Decoder(ByteSource& packed, uint64_t size)
      : WindowDecoder(packed, size, kWindow) {
    std::memset(history(), ' ', kWindow);
    code_.StartBalanced(kSymbols);
  }

 private:
  void DecodeUntil(const uint8_t* stop) override {
    DecodeItems(stop, [this](BitReader& bits, uint8_t* out) {
      unsigned symbol = code_.Decode(bits);
      code_.Count(symbol);
      if (symbol < 256) {
        *out = static_cast<uint8_t>(symbol);
        return out + 1;
      }
      bits.Refill();
      unsigned length = symbol - 253;
      unsigned entry = kDistanceCode.entries[bits.Peek(8)];
      bits.Skip(entry & 0xF);
      uint32_t distance = ((entry >> 4) << 6 | bits.Get(6)) + 1;
      CopyMatch(out, distance, length);
      return out + length;
    });
  }

  AdaptiveCode<kSymbols, CodeStart::kBalanced> code_;
};

}  // namespace

std::unique_ptr<Decoder> MakeLh1Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Lh1Decoder>(packed, size);
}

}  // namespace lzh::internal
