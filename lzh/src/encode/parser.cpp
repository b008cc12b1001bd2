#include "lzh/src/encode/parser.h"

#include <algorithm>

namespace lzh::encode {
namespace {

constexpr int kMaxMatchesPerPosition = 32;

}  // namespace

void Parser::CollectMatches(MatchFinder& finder, const uint8_t* buf,
                            int32_t start, int32_t end, int32_t data_end,
                            const ParseEffort& effort) {
  start_ = start;
  end_ = end;
  const size_t size = end - start;
  first_match_.resize(size + 1);
  matches_.clear();
  matches_.reserve(size * 2);
  MatchCandidate found[512];
  const int depth = std::min(effort.max_depth, 500);
  for (int32_t pos = start; pos < end;) {
    first_match_[pos - start] = static_cast<uint32_t>(matches_.size());
    int n = finder.FindMatches(buf, pos, data_end - pos, effort.nice_length,
                               depth, found);
    // The longest few are kept, so the cache stays within a bound.
    const int kept = std::min(n, kMaxMatchesPerPosition);
    matches_.insert(matches_.end(), found + n - kept, found + n);
    ++pos;
    if (n != 0 && found[n - 1].length >= effort.nice_length) {
      // Take the long match as it is; its inner positions are not searched.
      int32_t skip_end = std::min(pos - 1 + found[n - 1].length, end);
      for (; pos < skip_end; ++pos) {
        first_match_[pos - start] = static_cast<uint32_t>(matches_.size());
        finder.Skip(buf, pos, data_end - pos, effort.nice_length, depth);
      }
    }
  }
  first_match_[size] = static_cast<uint32_t>(matches_.size());
}

void Parser::Parse(const uint8_t* buf, const CostModel& model,
                   std::vector<Symbol>* out) {
  const int32_t size = end_ - start_;
  cost_.resize(size + 1);
  step_.resize(size + 1);
  cost_[size] = 0;
  // Each choice is a key: cost above, then the match's index in the
  // position's list and the length, so a plain minimum (no branch to
  // mispredict) picks the cheapest, the shortest among equals.
  constexpr int kIndexShift = 9, kCostShift = 18;
  for (int32_t i = size - 1; i >= 0; --i) {
    uint64_t best = uint64_t{cost_[i + 1] + model.literal[buf[start_ + i]]}
                        << kCostShift |
                    1;
    const uint32_t first = first_match_[i];
    const int count = static_cast<int>(first_match_[i + 1] - first);
    const int room = std::min(size - i, kMaxMatch);
    int length = kMinMatch;
    for (int m = 0; m < count; ++m) {
      const MatchCandidate match = matches_[first + m];
      const uint32_t offset_cost =
          model.offset_class[OffsetClass(match.distance - 1u)];
      const int longest = std::min<int>(match.length, room);
      const uint64_t tag = uint64_t(m) << kIndexShift;
      for (; length <= longest; ++length) {
        const uint32_t cost =
            offset_cost + model.length[length] + cost_[i + length];
        best = std::min(best, uint64_t{cost} << kCostShift | tag | length);
      }
      if (longest < match.length) break;
    }
    cost_[i] = static_cast<uint32_t>(best >> kCostShift);
    const int chosen = static_cast<int>(best & ((1 << kIndexShift) - 1));
    step_[i] = {static_cast<uint16_t>(chosen),
                chosen == 1 ? uint16_t{0}
                            : matches_[first + ((best >> kIndexShift) &
                                                ((1 << kIndexShift) - 1))]
                                  .distance};
  }
  out->clear();
  for (int32_t i = 0; i < size;) {
    const Step s = step_[i];
    out->push_back(s.length == 1 ? Literal(buf[start_ + i])
                                 : Match(s.length, s.distance));
    i += s.length;
  }
}

}  // namespace lzh::encode
