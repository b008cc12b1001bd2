// Finds earlier occurrences of the bytes at a position: a binary tree of
// the window's positions (newest at the root of each 5-byte hash bucket,
// ordered by the bytes that follow), plus tables of the latest position of
// each 3-byte and each 4-byte hash for the shortest matches. Buckets of
// five bytes keep the trees small (text repeats four-byte groups often),
// so a walk visits few nodes.
//
// Positions are indices into the caller's buffer, which holds at least the
// window before the current position and the bytes ahead of it, followed
// by kPadding readable bytes. Every position must be given once, in order,
// to FindMatches or Skip. A match never reaches back further than
// window - 1 bytes, the distance the classic extractors accept.
//
// The tables hold positions plus a base that Reset() moves past the end of
// the buffer before and a whole window further, so what an earlier buffer
// left is out of reach without the tables being cleared: a short member
// costs a reset in proportion to itself, not to the tables.
//
// The search runs once for every byte of input, so it lives here, to be
// inlined into the loop that collects matches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lzh/src/encode/common_length.h"

namespace lzh::encode {

// Marks an empty table entry; far enough below any position that it is
// always out of the window.
inline constexpr int32_t kNoPosition = -(1 << 30);

struct MatchCandidate {
  uint16_t length;
  uint16_t distance;
};

class MatchFinder {
 public:
  static constexpr int kPadding = 8;

  explicit MatchFinder(int dict_bits);

  // Forgets every position: a new buffer of `size` positions follows.
  void Reset(int32_t size);

  // Inserts `pos` and writes its matches to `out` (room for `max_depth` +
  // 2), in order of length and of distance, both rising; answers how many.
  // `avail` is the number of bytes from `pos` to the end of the data. Stops at
  // the first match of `nice_length` and after `max_depth` tree nodes.
  int FindMatches(const uint8_t* buf, int32_t pos, int avail, int nice_length,
                  int max_depth, MatchCandidate* out) {
    return Advance<true>(buf, pos, avail, nice_length, max_depth, out);
  }
  // Inserts `pos` without reporting matches.
  void Skip(const uint8_t* buf, int32_t pos, int avail, int nice_length,
            int max_depth) {
    Advance<false>(buf, pos, avail, nice_length, max_depth, nullptr);
  }

 private:
  // Even for the 8 KiB window, smaller tables lose matches to collisions.
  static constexpr int kHash3Bits = 14;
  static constexpr int kHashBits = 16;  // of the 4- and 5-byte tables
  static constexpr int kMaxLength = 256;

  static uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  static uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }

  // Appends a match longer than those in out[0, count); the shorter ones
  // that are no nearer go, since this one serves their lengths at no
  // greater cost. Answers the new count.
  static int Record(MatchCandidate* out, int count, int length,
                    int32_t distance) {
    while (count > 0 && out[count - 1].distance >= distance) --count;
    out[count] = {static_cast<uint16_t>(length),
                  static_cast<uint16_t>(distance)};
    return count + 1;
  }

  template <bool kRecord>
  int Advance(const uint8_t* buf, int32_t pos, int avail, int nice_length,
              int max_depth, MatchCandidate* out);

  // Clears the tables and starts the base again.
  void Clear();

  const int32_t window_mask_;
  const int32_t max_distance_;
  int32_t base_ = 0;            // added to the caller's positions in the tables
  int32_t next_base_ = 0;       // past the buffer's positions, a window further
  std::vector<int32_t> hash3_;  // latest position per 3-byte hash
  std::vector<int32_t> hash4_;  // latest position per 4-byte hash
  std::vector<int32_t> tree_root_;  // newest position per 5-byte hash
  std::vector<int32_t> children_;   // two per window slot: less, greater
};

template <bool kRecord>
inline int MatchFinder::Advance(const uint8_t* buf, int32_t pos, int avail,
                                int nice_length, int max_depth,
                                MatchCandidate* out) {
  const uint8_t* cur = buf + pos;
  // From here on `pos` is in the tables' terms, as the entries are; an
  // entry's bytes lie its distance back from `cur`.
  pos += base_;
  // The last three bytes of the data start no match worth the tree.
  if (avail < 4) return 0;
  nice_length = std::min(nice_length, std::min(avail, kMaxLength));
  // Only a search needs to know how far a match of the nice length goes.
  const int max_length = kRecord ? std::min(avail, kMaxLength) : nice_length;
  const int32_t cutoff = pos - max_distance_ - 1;
  const uint32_t head = Load32(cur);
  int count = 0;
  int best = 2;

  int32_t& latest3 =
      hash3_[((head & 0xFFFFFF) * 0x9E3779B1u) >> (32 - kHash3Bits)];
  const int32_t candidate3 = latest3;
  latest3 = pos;
  if (kRecord && candidate3 > cutoff &&
      ((Load32(cur - (pos - candidate3)) ^ head) & 0xFFFFFF) == 0) {
    best = 3;
    count = Record(out, count, 3, pos - candidate3);
  }
  int32_t& latest4 = hash4_[(head * 0x9E3779B1u) >> (32 - kHashBits)];
  const int32_t candidate4 = latest4;
  latest4 = pos;
  if (kRecord && candidate4 > cutoff &&
      Load32(cur - (pos - candidate4)) == head) {
    best = 4;
    count = Record(out, count, 4, pos - candidate4);
  }

  // Five bytes (the padding covers the read past the data near its end).
  int32_t& root = tree_root_[((Load64(cur) << 24) * 0x9E3779B97F4A7C15u) >>
                             (64 - kHashBits)];
  int32_t node = root;
  root = pos;
  int32_t* const children = children_.data();
  int32_t* pending_less = &children[2 * (pos & window_mask_)];
  int32_t* pending_greater = pending_less + 1;
  int less_length = 0, greater_length = 0, length = 0;
  for (int depth = max_depth; node > cutoff && depth > 0; --depth) {
    const uint8_t* match = cur - (pos - node);
    int32_t* node_children = &children[2 * (node & window_mask_)];
    if (match[length] == cur[length]) {
      length = CommonLength(match, cur, length + 1, max_length);
      if (kRecord && length > best) {
        best = length;
        count = Record(out, count, length, pos - node);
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
