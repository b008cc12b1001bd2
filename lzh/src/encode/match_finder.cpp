/*
 * Allocates the match finder's tables and readies them for each new buffer, by raising the base
 * or, once that has grown too large, by refilling them.
 */
#include "lzh/src/encode/match_finder.h"

#include <algorithm>

namespace lzh::encode {

MatchFinder::MatchFinder(int dict_bits)
    : window_mask_((1 << dict_bits) - 1),
      max_distance_((1 << dict_bits) - 1),
      hash3_(1 << kHash3Bits),
      hash4_(1 << kHashBits),
      tree_root_(1 << kHashBits),
      children_(2 << dict_bits) {
  // The vectors start out zeroed, and zero would pass for a real position.
  Clear();
}

void MatchFinder::Reset(int32_t size) {
  // Far enough from the end of the positions that any buffer fits above.
  constexpr int32_t kLastBase = 1 << 30;
  if (next_base_ > kLastBase) {
    Clear();
  } else {
    base_ = next_base_;
  }
  // With 13 bits and 100 positions from base 0 this gives 8292, where the search's cutoff is 100,
  // just above the last old entry, 99.
  next_base_ = base_ + size + max_distance_ + 1;
}

void MatchFinder::Clear() {
  base_ = next_base_ = 0;
  std::fill(hash3_.begin(), hash3_.end(), kNoPosition);
  std::fill(hash4_.begin(), hash4_.end(), kNoPosition);
  std::fill(tree_root_.begin(), tree_root_.end(), kNoPosition);
  std::fill(children_.begin(), children_.end(), kNoPosition);
}

}  // namespace lzh::encode
