// -lh3- (LHarc 2): LZSS with an 8 KiB window and Huffman codes sent per
// block (block_decoder.h), in a simpler layout than LHA's -lh4- to -lh7-.
//
// A block: the number of symbols (16 bits, never 0), the symbol code, a
// flag bit, and the position code when the flag is 1. Symbols 0-255 are
// literal bytes, 256-284 matches of length symbol - 253 (3 to 31), and
// 285 is followed by 8 bits x for a length of 32 + x. A match's distance
// - 1 follows: its top 7 bits with the position code, then the low 6 bits
// as they are.
//   - symbol code: for each of the 286 symbols a bit, and when it is 1 a
//     length - 1 in 4 bits (1 to 16; 0 = unused);
//   - position code: each of the 128 lengths in 4 bits;
//   - either code whose first three lengths are 1 is a single symbol
//     instead, given in 9 (symbols) or 7 (positions) bits, coded with no
//     bits at all;
//   - without the flag the position code is LHarc's fixed one: a length
//     of 2 for position 0, 4 for 1-2, 5 for 3-5, 6 for 6-12, 7 for 13-30,
//     8 for 31-77 and 9 for 78-127.
#include <array>

#include "lzh/src/decode/block_decoder.h"
#include "lzh/src/decode/decoders.h"

namespace lzh::internal {
namespace {

constexpr int kSymbols = 286;
constexpr int kLongLength = 285;  // followed by 8 bits of length
constexpr int kPositions = 128;
constexpr size_t kWindow = 8192;

using Lh3BlockDecoder = BlockDecoder<kSymbols, kPositions, true>;

// Position code p yields the distance's base, p * 64 + 1, and its 6 low
// bits, which follow as they are: (p * 64 + 1) << 5 | 6.
struct PositionValues {
  std::array<uint32_t, kPositions> of;
  constexpr PositionValues() : of() {
    for (int p = 0; p < kPositions; ++p) of[p] = (p * 64 + 1) << 5 | 6;
  }
};
constexpr PositionValues kPositionValues;

// The lengths of LHarc's fixed position code.
struct FixedLengths {
  std::array<uint8_t, kPositions> of;
  constexpr FixedLengths() : of() {
    constexpr int kFirstOfLength[] = {0, 1, 1, 3, 6, 13, 31, 78, kPositions};
    for (int i = 0; i + 1 < static_cast<int>(std::size(kFirstOfLength)); ++i) {
      for (int p = kFirstOfLength[i]; p < kFirstOfLength[i + 1]; ++p) {
        of[p] = static_cast<uint8_t>(i + 2);
      }
    }
  }
};
constexpr FixedLengths kFixedLengths;

class Lh3Decoder final : public Lh3BlockDecoder {
 public:
  Lh3Decoder(ByteSource& packed, uint64_t size)
      : Lh3BlockDecoder(packed, size, kWindow) {
    std::memset(history(), ' ', kWindow);
    // Lengths 3 to 31, then 32 + 8 bits.
    for (int s = 256; s < kLongLength; ++s) {
      length_of_[s - 256] = static_cast<uint32_t>(s - 253) << 5;
    }
    length_of_[kLongLength - 256] = 32 << 5 | 8;
  }

 private:
  bool StartBlock() override;
  bool ReadSymbolCode();
  bool ReadPositionCode();
};

bool Lh3Decoder::ReadSymbolCode() {
  BitReader& bits = bits_;
  uint8_t lengths[kSymbols];
  for (int i = 0; i < kSymbols; ++i) {
    if (i % 8 == 0) bits.Refill();
    lengths[i] = bits.Get(1) ? static_cast<uint8_t>(bits.Get(4) + 1) : 0;
    if (i == 2 && lengths[0] == 1 && lengths[1] == 1 && lengths[2] == 1) {
      unsigned single = bits.Read(9);
      if (single >= kSymbols) return Fail(Result::kCorrupt), false;
      symbol_code_.SetSingle(single);
      return true;
    }
  }
  if (!symbol_code_.Build(lengths, kSymbols)) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  return true;
}

bool Lh3Decoder::ReadPositionCode() {
  BitReader& bits = bits_;
  uint8_t lengths[kPositions];
  for (int i = 0; i < kPositions; ++i) {
    if (i % 8 == 0) bits.Refill();
    lengths[i] = static_cast<uint8_t>(bits.Get(4));
    if (i == 2 && lengths[0] == 1 && lengths[1] == 1 && lengths[2] == 1) {
      position_code_.SetSingle(kPositionValues.of[bits.Read(7)]);
      return true;
    }
  }
  if (!position_code_.Build(lengths, kPositions, kPositionValues.of.data())) {
    return Fail(Result::kBadHuffmanTable), false;
  }
  return true;
}

bool Lh3Decoder::StartBlock() {
  block_left_ = bits_.Read(16);
  if (bits_.overrun()) return Fail(Result::kTruncated), false;
  if (block_left_ == 0) return Fail(Result::kCorrupt), false;
  if (!ReadSymbolCode()) return false;
  if (bits_.Read(1)) {
    if (!ReadPositionCode()) return false;
  } else {
    position_code_.Build(kFixedLengths.of.data(), kPositions,
                         kPositionValues.of.data());
  }
  if (bits_.overrun()) return Fail(Result::kTruncated), false;
  return true;
}

}  // namespace

std::unique_ptr<Decoder> MakeLh3Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Lh3Decoder>(packed, size);
}

}  // namespace lzh::internal
