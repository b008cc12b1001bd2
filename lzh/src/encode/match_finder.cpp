#include "lzh/src/encode/match_finder.h"

#include <algorithm>
#include <cstring>

#include "lzh/src/encode/common_length.h"

namespace lzh::encode {
namespace {

constexpr int kHash3Bits = 14;
constexpr int kHash4Bits = 16;
constexpr int kMinLength = 3;

uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint32_t Hash3(const uint8_t* p) {
  return ((Load32(p) & 0xFFFFFF) * 0x9E3779B1u) >> (32 - kHash3Bits);
}

uint32_t Hash4(const uint8_t* p) {
  return (Load32(p) * 0x9E3779B1u) >> (32 - kHash4Bits);
}

}  // namespace

MatchFinder::MatchFinder(int dict_bits)
    : window_mask_((1 << dict_bits) - 1),
      max_distance_((1 << dict_bits) - 1),
      hash3_(1 << kHash3Bits),
      hash4_(1 << kHash4Bits),
      children_(2 << dict_bits) {
  Reset();
}

void MatchFinder::Reset() {
  std::fill(hash3_.begin(), hash3_.end(), kNoPosition);
  std::fill(hash4_.begin(), hash4_.end(), kNoPosition);
  std::fill(children_.begin(), children_.end(), kNoPosition);
}

int MatchFinder::FindMatches(const uint8_t* buf, int32_t pos, int avail,
                             int nice_length, int max_depth,
                             MatchCandidate* out) {
  return Advance<true>(buf, pos, avail, nice_length, max_depth, out);
}

void MatchFinder::Skip(const uint8_t* buf, int32_t pos, int avail,
                       int nice_length, int max_depth) {
  Advance<false>(buf, pos, avail, nice_length, max_depth, nullptr);
}

template <bool kRecord>
int MatchFinder::Advance(const uint8_t* buf, int32_t pos, int avail,
                         int nice_length, int max_depth,
                         MatchCandidate* out) {
  // The last three bytes of the data start no match worth the tree.
  if (avail < 4) return 0;
  const int max_length = std::min(avail, 256);
  nice_length = std::min(nice_length, max_length);
  const uint8_t* cur = buf + pos;
  const int32_t cutoff = pos - max_distance_ - 1;
  int count = 0;
  int best = kMinLength - 1;

  int32_t& head3 = hash3_[Hash3(cur)];
  const int32_t candidate3 = head3;
  head3 = pos;
  if (kRecord && candidate3 > cutoff &&
      std::memcmp(buf + candidate3, cur, 3) == 0) {
    best = kMinLength;
    out[count++] = {kMinLength, static_cast<uint16_t>(pos - candidate3)};
  }

  int32_t& head4 = hash4_[Hash4(cur)];
  int32_t node = head4;
  head4 = pos;
  int32_t* pending_less = &children_[2 * (pos & window_mask_)];
  int32_t* pending_greater = pending_less + 1;
  int less_length = 0, greater_length = 0, length = 0;
  for (int depth = max_depth; node > cutoff && depth > 0; --depth) {
    const uint8_t* match = buf + node;
    int32_t* node_children = &children_[2 * (node & window_mask_)];
    if (match[length] == cur[length]) {
      length = CommonLength(match, cur, length + 1, max_length);
      if (kRecord && length > best) {
        best = length;
        out[count++] = {static_cast<uint16_t>(length),
                        static_cast<uint16_t>(pos - node)};
      }
      if (length >= nice_length) {
        // The new node takes this one's place, children and all.
        *pending_less = node_children[0];
        *pending_greater = node_children[1];
        return count;
      }
    }
    if (match[length] < cur[length]) {
      *pending_less = node;
      pending_less = &node_children[1];
      node = *pending_less;
      less_length = length;
      length = std::min(length, greater_length);
    } else {
      *pending_greater = node;
      pending_greater = &node_children[0];
      node = *pending_greater;
      greater_length = length;
      length = std::min(length, less_length);
    }
  }
  *pending_less = kNoPosition;
  *pending_greater = kNoPosition;
  return count;
}

}  // namespace lzh::encode
