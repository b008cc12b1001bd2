#include "lzh/src/encode/parser.h"

#include <algorithm>

namespace lzh::encode {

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
    matches_.insert(matches_.end(), found, found + n);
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
  for (int32_t i = size - 1; i >= 0; --i) {
    uint32_t best = cost_[i + 1] + model.literal[buf[start_ + i]];
    Step choice = {1, 0};
    const int room = std::min(size - i, kMaxMatch);
    int length = kMinMatch;
    for (uint32_t m = first_match_[i]; m < first_match_[i + 1]; ++m) {
      const MatchCandidate match = matches_[m];
      const uint32_t offset_cost =
          model.offset_class[OffsetClass(match.distance - 1u)];
      const int longest = std::min<int>(match.length, room);
      for (; length <= longest; ++length) {
        uint32_t cost = offset_cost + model.length[length] + cost_[i + length];
        if (cost < best) {
          best = cost;
          choice = {static_cast<uint16_t>(length), match.distance};
        }
      }
      if (longest < match.length) break;
    }
    cost_[i] = best;
    step_[i] = choice;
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
