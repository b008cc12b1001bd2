/*
 * Links each position to the previous one with the same hash through previous_, a ring indexed by
 * the low bits of the position. Longest walks that chain from newest to oldest, so the nearest of
 * equally long matches wins.
 */
#include "lzh/src/encode/hash_chains.h"

#include <algorithm>
#include <cstring>

#include "lzh/src/encode/common_length.h"

namespace lzh::encode {
HashChains::HashChains(int dict_bits)
    : window_mask_((1 << dict_bits) - 1),
      max_distance_((1 << dict_bits) - 1),
      heads_(1 << kHashBits),
      previous_(1 << dict_bits) {
  Reset();
}

void HashChains::Reset() {
  std::fill(heads_.begin(), heads_.end(), kNoPosition);
  std::fill(previous_.begin(), previous_.end(), kNoPosition);
}

MatchCandidate HashChains::Longest(const uint8_t* buf, int32_t pos, int avail,
                                   int nice_length, int max_depth) {
  MatchCandidate best = {0, 0};
  if (avail < 3) return best;
  const int max_length = std::min(avail, 256);
  // The loop stops at this capped length, so best_length is below max_length at every probe and
  // cur[best_length] stays within avail.
  nice_length = std::min(nice_length, max_length);
  // With 13 bits, pos 10000 gives cutoff 1808, so 1809, at distance 8191, is the oldest accepted.
  const int32_t cutoff = pos - max_distance_ - 1;
  const uint8_t* cur = buf + pos;
  int32_t& head = heads_[Hash(cur)];
  int32_t candidate = head;
  previous_[pos & window_mask_] = head;
  head = pos;
  int best_length = 2;
  for (int depth = max_depth; candidate > cutoff && depth > 0; --depth) {
    const uint8_t* match = buf + candidate;
    // Only a candidate that could beat the best is compared in full.
    if (match[best_length] == cur[best_length] && match[0] == cur[0]) {
      int length = CommonLength(match, cur, 0, max_length);
      if (length > best_length) {
        best_length = length;
        best = {static_cast<uint16_t>(length),
                static_cast<uint16_t>(pos - candidate)};
        if (length >= nice_length) break;
      }
    }
    // The link is still intact, since its slot is reused only a full window later.
    candidate = previous_[candidate & window_mask_];
  }
  return best;
}

}  // namespace lzh::encode
