// -lh2- (LHarc 2): LZSS with an 8 KiB window and adaptive Huffman codes
// for both the symbols and the positions.
//
// Symbols 0-255 are literals, 256-284 matches of length symbol - 253 (3 to
// 31), and 285 is followed by 8 bits x for a length of 32 + x. Their code
// starts balanced over all 286 symbols with every count 1. A match's
// distance - 1 follows: its top 7 bits with the position code, then the
// low 6 bits as they are. The position code starts with position 0 alone
// (no bits at all) and gains position n, with count 0, when a match
// starts after more than 64 n bytes of output (n up to 127): the code's
// last node is split into itself and the new position.
//
// Both codes change after every symbol (adaptive_code.h): the symbol
// code's counts are halved when its total reaches 8000h, the position
// code's when 8000h positions have been coded since the last halving.
#include "lzh/src/decode/adaptive_code.h"
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

constexpr int kSymbols = 286;
constexpr unsigned kLongLength = 285;  // followed by 8 bits of length
constexpr int kPositions = 128;
constexpr uint64_t kPositionStep = 64;
constexpr size_t kWindow = 8192;

class Lh2Decoder final : public WindowDecoder {
 public:
  Lh2Decoder(ByteSource& packed, uint64_t size)
      : WindowDecoder(packed, size, kWindow) {
    std::memset(history(), ' ', kWindow);
    symbols_.StartBalanced(kSymbols);
    positions_.StartSingle(0);
  }

 private:
  void DecodeUntil(const uint8_t* stop) override {
    DecodeItems(stop, [this](BitReader& bits, uint8_t* out) {
      unsigned symbol = symbols_.Decode(bits);
      symbols_.Count(symbol);
      if (symbol < 256) {
        *out = static_cast<uint8_t>(symbol);
        ++produced_;
        return out + 1;
      }
      bits.Refill();
      if (symbol == kLongLength) symbol += bits.Get(8);
      unsigned length = symbol - 253;
      while (next_position_ < kPositions &&
             produced_ > next_position_ * kPositionStep) {
        positions_.Add(next_position_++);
      }
      unsigned top = positions_.Decode(bits);
      positions_.Count(top);
      bits.Refill();
      uint32_t distance = (top << 6 | bits.Get(6)) + 1;
      CopyMatch(out, distance, length);
      produced_ += length;
      return out + length;
    });
  }

  AdaptiveCode<kSymbols, CodeStart::kBalanced> symbols_;
  AdaptiveCode<kPositions, CodeStart::kSingle> positions_;
  unsigned next_position_ = 1;
  uint64_t produced_ = 0;
};

}  // namespace

std::unique_ptr<Decoder> MakeLh2Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Lh2Decoder>(packed, size);
}

}  // namespace lzh::internal
