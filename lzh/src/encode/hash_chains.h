// The fast match finder: chains of earlier positions with the same 3-byte
// hash, newest first. Inserting a position costs two stores, so a parser
// may search only where it needs a match and merely insert the rest.
// Positions are indices into the caller's buffer (see MatchFinder for its
// layout); every position must be inserted once, in order, by Insert or
// Longest. Matches never reach back further than window - 1 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "lzh/src/encode/match_finder.h"

namespace lzh::encode {

class HashChains {
 public:
  explicit HashChains(int dict_bits);

  void Reset();
  void Insert(const uint8_t* buf, int32_t pos) {
    int32_t& head = heads_[Hash(buf + pos)];
    previous_[pos & window_mask_] = head;
    head = pos;
  }
  // Inserts `pos` and answers its longest match (length 0 when none of at
  // least 3 bytes), looking at up to `max_depth` earlier positions and
  // stopping at `nice_length`. `avail` bytes follow `pos` in the data.
  MatchCandidate Longest(const uint8_t* buf, int32_t pos, int avail,
                         int nice_length, int max_depth);

 private:
  static constexpr int kHashBits = 15;
  static uint32_t Hash(const uint8_t* p) {
    uint32_t v = p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
    return (v * 0x9E3779B1u) >> (32 - kHashBits);
  }

  const int32_t window_mask_;
  const int32_t max_distance_;
  std::vector<int32_t> heads_;
  std::vector<int32_t> previous_;
};

}  // namespace lzh::encode
