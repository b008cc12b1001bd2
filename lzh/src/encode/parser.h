// The near-optimal parse of one chunk of input.
//
// First every position's matches are gathered once (the match cache); then
// each pass finds the cheapest way through the chunk under a cost model —
// a shortest path from the end backwards, where a step is a literal or a
// match of any length up to one found — and the next pass prices symbols
// by the code that parse would get. Positions inside a match of the nice
// length or longer are only inserted into the finder, not searched. The
// cache keeps at most 32 matches a position (the longest), so it never
// outgrows 32 entries per byte of the chunk.
#pragma once

#include <cstdint>
#include <vector>

#include "lzh/src/encode/block.h"
#include "lzh/src/encode/cost_model.h"
#include "lzh/src/encode/match_finder.h"

namespace lzh::encode {

struct ParseEffort {
  int max_depth;    // tree nodes visited per position
  int nice_length;  // a match this long is taken without a further search
};

class Parser {
 public:
  // Gathers the matches of positions [start, end) of `buf`, whose data runs
  // to `data_end` (matches may reach past `end`; the parse cuts them).
  void CollectMatches(MatchFinder& finder, const uint8_t* buf, int32_t start,
                      int32_t end, int32_t data_end, const ParseEffort& effort);

  // The cheapest symbols for the first `limit` positions of the collected
  // chunk (all of it by default) under `model`.
  void Parse(const uint8_t* buf, const CostModel& model,
             std::vector<Symbol>* out, int32_t limit = INT32_MAX);

 private:
  int32_t start_ = 0;
  int32_t end_ = 0;
  // Each position's matches, lengths and distances both rising, all
  // positions' lists one after another.
  std::vector<MatchCandidate> matches_;
  std::vector<uint32_t> first_match_;  // per position, index into matches_
  std::vector<uint32_t> cost_;         // cheapest cost to the chunk end
  std::vector<uint16_t> step_;         // the length taken there, 1: literal
};

}  // namespace lzh::encode
