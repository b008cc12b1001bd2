#include "lzh/src/encode/parser.h"

#include <algorithm>
#include <cstring>

namespace lzh::encode {
namespace {

constexpr int kMaxMatchesPerPosition = 32;

}  // namespace

void Parser::CollectMatches(MatchFinder& finder, const uint8_t* buf,
                            int32_t start, int32_t end, int32_t data_end,
                            const ParseEffort& effort) {
  start_ = start;
  end_ = end;
  const int32_t size = end - start;
  const int depth = std::min(effort.max_depth, 256);
  const int nice = effort.nice_length;
  first_match_.resize(size + 1);
  uint32_t* first = first_match_.data();
  // Room for what the finder may report at one position before trimming.
  const uint32_t room = depth + 2;
  if (matches_.size() < size_t(size) + room) matches_.resize(size + room);
  uint32_t used = 0, capacity = static_cast<uint32_t>(matches_.size());
  for (int32_t i = 0; i < size;) {
    if (used + room > capacity) {
      matches_.resize(2 * matches_.size());
      capacity = static_cast<uint32_t>(matches_.size());
    }
    MatchCandidate* found = matches_.data() + used;
    const int32_t pos = start + i;
    int n = finder.FindMatches(buf, pos, data_end - pos, nice, depth, found);
    first[i++] = used;
    if (n == 0) continue;
    // The longest few are kept, so the cache stays within a bound.
    if (n > kMaxMatchesPerPosition) {
      std::memmove(found, found + n - kMaxMatchesPerPosition,
                   kMaxMatchesPerPosition * sizeof *found);
      n = kMaxMatchesPerPosition;
    }
    used += n;
    const int longest = found[n - 1].length;
    if (longest >= nice) {
      // Take the long match as it is; its inner positions are not searched.
      const int32_t skip_end = std::min(i - 1 + longest, size);
      for (; i < skip_end; ++i) {
        first[i] = used;
        finder.Skip(buf, start + i, data_end - start - i, nice, depth);
      }
    }
  }
  first[size] = used;
}

void Parser::Parse(const uint8_t* buf, const CostModel& model,
                   std::vector<Symbol>* out, int32_t limit) {
  const int32_t size = std::min(end_ - start_, limit);
  const uint8_t* data = buf + start_;
  cost_.resize(size + 1);
  step_.resize(size + 1);
  uint32_t* cost = cost_.data();
  cost[size] = 0;
  const uint32_t* length_cost = model.length;
  for (int32_t i = size - 1; i >= 0; --i) {
    uint32_t best = cost[i + 1] + model.literal[data[i]];
    int best_length = 1;
    const uint32_t first = first_match_[i], last = first_match_[i + 1];
    if (first != last) {
      // Each length is tried with the nearest match that reaches it; ties
      // go to the shorter step.
      const int room = std::min(size - i, kMaxMatch);
      int length = kMinMatch;
      for (uint32_t m = first; m < last; ++m) {
        const MatchCandidate match = matches_[m];
        const uint32_t offset_cost =
            model.offset_class[OffsetClass(match.distance - 1u)];
        const int longest = std::min<int>(match.length, room);
        for (; length <= longest; ++length) {
          const uint32_t c =
              offset_cost + length_cost[length] + cost[i + length];
          if (c < best) {
            best = c;
            best_length = length;
          }
        }
        if (longest < match.length) break;
      }
    }
    cost[i] = best;
    step_[i] = static_cast<uint16_t>(best_length);
  }
  out->clear();
  for (int32_t i = 0; i < size;) {
    const int length = step_[i];
    if (length == 1) {
      out->push_back(Literal(data[i]));
    } else {
      uint32_t m = first_match_[i];
      while (matches_[m].length < length) ++m;
      out->push_back(Match(length, matches_[m].distance));
    }
    i += length;
  }
}

}  // namespace lzh::encode
