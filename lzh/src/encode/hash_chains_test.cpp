/*
 * Checks how far back the chain search reaches and which match it picks, on data built so that the
 * answer is known. The helper inserts only the positions before the target, because Longest
 * inserts the target itself.
 */
#include "lzh/src/encode/hash_chains.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lzh::encode {
namespace {

// The longest match at `target` after inserting everything before it.
MatchCandidate LongestAt(const std::vector<uint8_t>& data, int dict_bits,
                         int32_t target) {
  std::vector<uint8_t> buf = data;
  buf.resize(data.size() + MatchFinder::kPadding);
  HashChains chains(dict_bits);
  for (int32_t pos = 0; pos < target; ++pos) chains.Insert(buf.data(), pos);
  return chains.Longest(buf.data(), target,
                        static_cast<int>(data.size()) - target, 256, 4096);
}

TEST(HashChains, FindsTheLongestWithinWindowMinusOne) {
  for (int dict_bits : {13, 16}) {
    const int window = 1 << dict_bits;
    std::mt19937 random(dict_bits);
    std::vector<uint8_t> data(window);
    for (uint8_t& b : data) b = static_cast<uint8_t>(random());
    data.insert(data.end(), data.begin(), data.begin() + 300);
    // The repeat starts a full window back, just out of reach, which leaves only chance matches.
    EXPECT_LE(LongestAt(data, dict_bits, window).length, 3) << dict_bits;
    // Dropping one byte brings the repeat to distance window - 1, the farthest allowed; its 300
    // bytes are reported as 256, the cap.
    data.erase(data.begin() + window - 1);
    const MatchCandidate found = LongestAt(data, dict_bits, window - 1);
    EXPECT_EQ(found.length, 256);
    EXPECT_EQ(found.distance, window - 1);
  }
  // Of two candidates the longer wins, though further back.
  std::vector<uint8_t> text = {'a', 'b', 'c', 'd', 'e', '1', 'a', 'b',
                               'c', '2', 'a', 'b', 'c', 'd', 'e', '3'};
  // From 10, the search first meets "abc" at distance 4, then "abcde" at distance 10.
  const MatchCandidate found = LongestAt(text, 13, 10);
  EXPECT_EQ(found.length, 5);
  EXPECT_EQ(found.distance, 10);
}

}  // namespace
}  // namespace lzh::encode
