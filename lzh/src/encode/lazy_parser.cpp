/*
 * Turns a stretch of input into literals and matches by comparing prices one position ahead. The
 * match in `current` is emitted, dropped for a literal, or passed over for the next position's
 * match, which then becomes `current`. Searching also inserts, so find() must be called with
 * rising positions.
 */
#include "lzh/src/encode/lazy_parser.h"

#include <algorithm>

namespace lzh::encode {

void LazyParse(HashChains& chains, const uint8_t* buf, int32_t start,
               int32_t end, int32_t data_end, const ParseEffort& effort,
               const CostModel& model, std::vector<Symbol>* out) {
  out->clear();
  int32_t inserted = start;  // positions below are in the chains
  auto find = [&](int32_t pos) {
    while (inserted < pos) chains.Insert(buf, inserted++);
    MatchCandidate m = chains.Longest(buf, pos, data_end - pos,
                                      effort.nice_length, effort.max_depth);
    inserted = pos + 1;
    // The search may look past `end` up to data_end, but a symbol must not cover bytes beyond
    // `end`; a match cut below kMinMatch counts as none.
    m.length = static_cast<uint16_t>(std::min<int32_t>(m.length, end - pos));
    if (m.length < kMinMatch) m.length = 0;
    return m;
  };
  auto literals = [&](int32_t from, int32_t to) {
    uint32_t cost = 0;
    for (int32_t i = from; i < to; ++i) cost += model.literal[buf[i]];
    return cost;
  };
  auto price = [&](MatchCandidate m) {
    return model.MatchCost(m.length, m.distance - 1u);
  };

  int32_t pos = start;
  MatchCandidate current = pos < end ? find(pos) : MatchCandidate{0, 0};
  while (pos < end) {
    // A short match far back can cost more than its bytes as literals.
    if (current.length != 0 && current.length < 8 &&
        price(current) >= literals(pos, pos + current.length)) {
      current.length = 0;
    }
    if (current.length == 0) {
      out->push_back(Literal(buf[pos]));
      ++pos;
      if (pos < end) current = find(pos);
      continue;
    }
    // A match of nice_length or more is taken without looking ahead.
    if (current.length < effort.nice_length && pos + 1 < end) {
      const MatchCandidate next = find(pos + 1);
      if (next.length != 0) {
        // Both choices priced over the same stretch of input.
        const int32_t end_now = pos + current.length;
        // Matches of 4 at 100 and 6 at 101 end at 104 and 107, so `now` also pays for literals 104
        // to 106.
        const int32_t end_later = pos + 1 + next.length;
        uint32_t now = price(current);
        uint32_t later = model.literal[buf[pos]] + price(next);
        if (end_now < end_later) {
          now += literals(end_now, end_later);
        } else {
          later += literals(end_later, end_now);
        }
        // On a tie the current match stays.
        if (later < now) {
          out->push_back(Literal(buf[pos]));
          ++pos;
          // Reusing `next` avoids searching, and so inserting, this position twice.
          current = next;
          continue;
        }
      }
    }
    out->push_back(Match(current.length, current.distance));
    pos += current.length;
    if (pos < end) current = find(pos);
  }
  while (inserted < end) chains.Insert(buf, inserted++);
}

}  // namespace lzh::encode
