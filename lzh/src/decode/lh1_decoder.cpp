// -lh1- (LHarc 1): LZSS with a 4 KiB window and an adaptive Huffman code.
//
// Symbols 0-255 are literals, 256-313 matches of length symbol - 253 (3
// to 60). Their code is a tree that starts balanced with every count 1 and
// is updated after each symbol (counts halved and the tree rebuilt when
// the root reaches 8000h), so encoder and decoder change it in step. A
// match's distance - 1 follows: its top 6 bits with a fixed code of 3 to 8
// bits, then the low 6 bits as they are.
//
// Tree layout: nodes 0 to kNodes - 1, the root at kRoot; child_[n] is the
// node's first child (the second is child_[n] + 1) or, when at least
// kNodes, the leaf of symbol child_[n] - kNodes. Nodes are kept in order
// of count, which the update restores by swapping.
#include <algorithm>
#include <array>

#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/window_decoder.h"

namespace lzh::internal {
namespace {

constexpr int kSymbols = 314;
constexpr int kNodes = 2 * kSymbols - 1;
constexpr int kRoot = kNodes - 1;
constexpr unsigned kMaxCount = 0x8000;
constexpr uint32_t kWindow = 4096;

class AdaptiveCode {
 public:
  AdaptiveCode() {
    for (int i = 0; i < kSymbols; ++i) {
      count_[i] = 1;
      child_[i] = i + kNodes;
      parent_[i + kNodes] = i;
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
      count_[j] = count_[i] + count_[i + 1];
      child_[j] = i;
      parent_[i] = parent_[i + 1] = j;
    }
    count_[kNodes] = 0xFFFF;  // stops the search in Update()
    parent_[kRoot] = 0;
  }

  // Needs a refilled reader; refills again every 56 bits, as the tree may
  // grow deeper than that.
  unsigned Decode(BitReader& bits) {
    int node = child_[kRoot];
    for (unsigned used = 0; node < kNodes; ++used) {
      if (used == 56) {
        bits.Refill();
        used = 0;
      }
      node = child_[node + bits.Get(1)];
    }
    unsigned symbol = node - kNodes;
    Update(symbol);
    return symbol;
  }

 private:
  void Rebuild();
  void Update(unsigned symbol);

  std::array<unsigned, kNodes + 1> count_;
  std::array<int, kNodes + kSymbols> parent_;
  std::array<int, kNodes> child_;
};

// Halves the counts of the leaves and builds the tree again from them.
void AdaptiveCode::Rebuild() {
  int leaves = 0;
  for (int i = 0; i < kNodes; ++i) {
    if (child_[i] >= kNodes) {
      count_[leaves] = (count_[i] + 1) / 2;
      child_[leaves] = child_[i];
      ++leaves;
    }
  }
  for (int i = 0, j = kSymbols; j < kNodes; i += 2, ++j) {
    unsigned sum = count_[i] + count_[i + 1];
    int at = j;
    while (at > 0 && sum < count_[at - 1]) --at;
    std::copy_backward(count_.begin() + at, count_.begin() + j,
                       count_.begin() + j + 1);
    std::copy_backward(child_.begin() + at, child_.begin() + j,
                       child_.begin() + j + 1);
    count_[at] = sum;
    child_[at] = i;
  }
  for (int i = 0; i < kNodes; ++i) {
    int c = child_[i];
    parent_[c] = i;
    if (c < kNodes) parent_[c + 1] = i;
  }
}

void AdaptiveCode::Update(unsigned symbol) {
  if (count_[kRoot] == kMaxCount) Rebuild();
  int node = parent_[symbol + kNodes];
  do {
    unsigned count = ++count_[node];
    // Keep the order: move the node past those whose count it exceeds.
    if (count > count_[node + 1]) {
      int other = node + 1;
      while (count > count_[other + 1]) ++other;
      count_[node] = count_[other];
      count_[other] = count;
      int a = child_[node];
      parent_[a] = other;
      if (a < kNodes) parent_[a + 1] = other;
      int b = child_[other];
      child_[other] = a;
      parent_[b] = node;
      if (b < kNodes) parent_[b + 1] = node;
      child_[node] = b;
      node = other;
    }
    node = parent_[node];
  } while (node != 0);
}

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
  }

 private:
  void DecodeUntil(const uint8_t* stop) override {
    DecodeItems(stop, [this](BitReader& bits, uint8_t* out) {
      unsigned symbol = code_.Decode(bits);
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

  AdaptiveCode code_;
};

}  // namespace

std::unique_ptr<Decoder> MakeLh1Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<Lh1Decoder>(packed, size);
}

}  // namespace lzh::internal
