// An adaptive Huffman code as LHarc keeps it (-lh1-'s symbols, -lh2-'s
// symbols and positions): a code tree whose counts follow the symbols
// coded so far, updated after each one in the same way by the packer and
// the unpacker.
//
// Layout: nodes 0 to last_, the root at 0, kept in order of count from the
// root down (count_[i] >= count_[i + 1]). content_[n] >= 0 makes n an
// inner node whose children are content_[n] + 1 (bit 0) and content_[n]
// (bit 1); content_[n] < 0 makes it the leaf of symbol ~content_[n].
//
// Counting a symbol walks from its leaf up to the root; each node on the
// way first trades places with the nearest-to-root node of equal count
// (the order stays intact), then counts one more.
//
// Two ways to start, chosen by the code's CodeStart:
//   - StartBalanced(n): all n symbols with count 1 in a balanced tree; the
//     root's count is the total, and when it reaches 8000h every leaf's
//     count is halved (rounding up) and the tree built again from them.
//   - StartSingle(s): s alone, coded with no bits; Add() brings in more,
//     splitting the last node into itself and the new symbol (count 0),
//     which is then counted. The root's count is pinned above every other
//     (FFFFh) once it is split; after 8000h symbols counted the tree is
//     built again from halved counts.
#pragma once

#include <cstdint>

#include "lzh/src/decode/bit_reader.h"

namespace lzh::internal {

// How a code starts, and so how it grows and is halved (see above).
enum class CodeStart : bool { kBalanced, kSingle };

template <int kMaxSymbols, CodeStart kStart>
class AdaptiveCode {
 public:
  static constexpr int kNodes = 2 * kMaxSymbols - 1;

  void StartBalanced(int symbols) {
    static_assert(kStart == CodeStart::kBalanced);
    last_ = 2 * symbols - 2;
    for (int s = 0; s < symbols; ++s) {
      count_[last_ - s] = 1;
      content_[last_ - s] = static_cast<int16_t>(~s);
    }
    for (int node = symbols - 2, pair = last_; node >= 0; --node, pair -= 2) {
      count_[node] = count_[pair] + count_[pair - 1];
      content_[node] = static_cast<int16_t>(pair - 1);
    }
    for (int node = 0; node <= last_; ++node) Attach(node);
  }

  void StartSingle(int symbol) {
    static_assert(kStart == CodeStart::kSingle);
    last_ = 0;
    total_ = 0;
    count_[0] = 1;
    content_[0] = static_cast<int16_t>(~symbol);
    Attach(0);
  }

  // Needs a refilled reader; refills again every 56 bits, as the tree may
  // grow deeper than that.
  unsigned Decode(BitReader& bits) const {
    int content = content_[0];
    for (unsigned used = 0; content >= 0; ++used) {
      if (used == 56) {
        bits.Refill();
        used = 0;
      }
      content = content_[content + 1 - static_cast<int>(bits.Get(1))];
    }
    return static_cast<unsigned>(~content);
  }

  // The code of `symbol` as Decode() reads it, one bit a byte from the
  // root on, into bits[0..length); answers the length (up to the tree's
  // depth, which may pass 64). What a packer writes.
  int CodeOf(unsigned symbol, uint8_t bits[kNodes]) const {
    int length = 0;
    for (int node = leaf_[symbol]; node != 0; node = parent_[node]) {
      bits[length++] = node == content_[parent_[node]] ? 1 : 0;
    }
    for (int i = 0; i < length / 2; ++i) {
      uint8_t bit = bits[i];
      bits[i] = bits[length - 1 - i];
      bits[length - 1 - i] = bit;
    }
    return length;
  }

  void Count(unsigned symbol) {
    if constexpr (kGrowing) {
      if (total_ == kHalveAt) {
        Rebuild();
        total_ = count_[0];
        count_[0] = kPinned;
      }
      ++total_;
    } else {
      if (count_[0] == kHalveAt) Rebuild();
      ++count_[0];
    }
    for (int node = leaf_[symbol]; node != 0;) node = CountNode(node);
  }

  // The growing tree only: brings in `symbol` and counts it.
  void Add(unsigned symbol) {
    static_assert(kGrowing);
    int kept = last_ + 1, added = last_ + 2;
    count_[kept] = count_[last_];
    content_[kept] = content_[last_];
    Attach(kept);
    count_[added] = 0;
    content_[added] = static_cast<int16_t>(~symbol);
    Attach(added);
    content_[last_] = static_cast<int16_t>(kept);
    Attach(last_);
    if (last_ == 0) count_[0] = kPinned;
    last_ = added;
    Count(symbol);
  }

 private:
  static constexpr bool kGrowing = kStart == CodeStart::kSingle;
  static constexpr uint32_t kHalveAt = 0x8000;
  static constexpr uint32_t kPinned = 0xFFFF;

  // Makes the links to what node `node` holds point back at it.
  void Attach(int node) {
    int content = content_[node];
    if (content < 0) {
      leaf_[~content] = static_cast<int16_t>(node);
    } else {
      parent_[content] = parent_[content + 1] = static_cast<int16_t>(node);
    }
  }

  // Counts one more at `node` (after moving what it holds to the front of
  // its equals); answers the parent of where it ended up.
  int CountNode(int node) {
    uint32_t count = count_[node];
    if (count_[node - 1] == count) {
      int front = node - 1;
      while (count_[front - 1] == count) --front;
      int16_t held = content_[node];
      content_[node] = content_[front];
      content_[front] = held;
      Attach(node);
      Attach(front);
      node = front;
    }
    ++count_[node];
    return parent_[node];
  }

  // Halves the leaves' counts and builds the tree again: the leaves in
  // their order, each inner node (the sum of the last two unplaced nodes)
  // ahead of the leaves whose count it equals.
  void Rebuild() {
    int end = last_ + 1;
    int leaves = 0;
    for (int i = 0; i < end; ++i) {
      if (content_[i] < 0) {
        count_[leaves] = (count_[i] + 1) / 2;
        content_[leaves] = content_[i];
        ++leaves;
      }
    }
    if (leaves > 1) {
      int from = leaves - 1, to = end - 1, pair = end - 2;
      auto move = [&] {
        count_[to] = count_[from];
        content_[to] = content_[from];
        --to, --from;
      };
      while (to >= 0) {
        while (to >= pair) move();
        uint32_t sum = count_[pair] + count_[pair + 1];
        int first_not_more = 0;
        while (sum < count_[first_not_more]) ++first_not_more;
        while (from >= first_not_more) move();
        count_[to] = sum;
        content_[to] = static_cast<int16_t>(pair);
        --to;
        pair -= 2;
      }
    }
    for (int node = 0; node < end; ++node) Attach(node);
  }

  int last_ = 0;
  uint32_t total_ = 0;  // symbols counted since the last halving (growing)
  uint32_t count_[kNodes];
  int16_t content_[kNodes];
  int16_t parent_[kNodes];
  int16_t leaf_[kMaxSymbols];
};

}  // namespace lzh::internal
