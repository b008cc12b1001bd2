// Finds earlier occurrences of the bytes at a position: a binary tree of
// the window's positions (newest at the root of each 4-byte hash bucket,
// ordered by the bytes that follow), plus a table of the latest position of
// each 3-byte hash for the shortest matches.
//
// Positions are indices into the caller's buffer, which holds at least the
// window before the current position and the bytes ahead of it, followed
// by kPadding readable bytes. Every position must be given once, in order,
// to FindMatches or Skip. A match never reaches back further than
// window - 1 bytes, the distance the classic extractors accept.
#pragma once

#include <cstdint>
#include <vector>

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

  // Forgets every position (a new segment starts).
  void Reset();

  // Inserts `pos` and writes its matches of increasing length, each the
  // nearest of its length, to `out` (room for `max_depth` + 1); answers how
  // many. `avail` is the number of bytes from `pos` to the end of the data.
  // Stops at the first match of `nice_length` and after `max_depth` tree
  // nodes.
  int FindMatches(const uint8_t* buf, int32_t pos, int avail, int nice_length,
                  int max_depth, MatchCandidate* out);
  // Inserts `pos` without reporting matches.
  void Skip(const uint8_t* buf, int32_t pos, int avail, int nice_length,
            int max_depth);

  int32_t max_distance() const { return max_distance_; }

 private:
  template <bool kRecord>
  int Advance(const uint8_t* buf, int32_t pos, int avail, int nice_length,
              int max_depth, MatchCandidate* out);

  const int32_t window_mask_;
  const int32_t max_distance_;
  std::vector<int32_t> hash3_;
  std::vector<int32_t> hash4_;
  std::vector<int32_t> children_;  // two per window slot: less, greater
};

}  // namespace lzh::encode
