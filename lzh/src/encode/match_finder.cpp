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
  Reset();
}

void MatchFinder::Reset() {
  std::fill(hash3_.begin(), hash3_.end(), kNoPosition);
  std::fill(hash4_.begin(), hash4_.end(), kNoPosition);
  std::fill(tree_root_.begin(), tree_root_.end(), kNoPosition);
  std::fill(children_.begin(), children_.end(), kNoPosition);
}

}  // namespace lzh::encode
