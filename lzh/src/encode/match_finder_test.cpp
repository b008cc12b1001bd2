#include "lzh/src/encode/match_finder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace lzh::encode {
namespace {

std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Every reported match is real, within window - 1, and longer and further
// back than the one before it; returns the longest at `target`.
int LongestAt(const std::vector<uint8_t>& data, int dict_bits, int32_t target,
              int* distance) {
  std::vector<uint8_t> buf = data;
  buf.resize(data.size() + MatchFinder::kPadding);
  MatchFinder finder(dict_bits);
  MatchCandidate found[300];
  int longest = 0;
  for (int32_t pos = 0; pos <= target; ++pos) {
    const int avail = static_cast<int>(data.size()) - pos;
    int n = finder.FindMatches(buf.data(), pos, avail, 256, 256, found);
    int previous = 0, previous_distance = 0;
    for (int i = 0; i < n; ++i) {
      EXPECT_GT(found[i].length, previous);
      EXPECT_GT(found[i].distance, previous_distance);
      EXPECT_LE(found[i].length, std::min(avail, 256));
      EXPECT_GE(found[i].distance, 1);
      EXPECT_LE(found[i].distance, (1 << dict_bits) - 1);
      EXPECT_EQ(std::memcmp(&buf[pos], &buf[pos - found[i].distance],
                            found[i].length),
                0);
      previous = found[i].length;
      previous_distance = found[i].distance;
    }
    if (pos == target && n > 0) {
      longest = found[n - 1].length;
      *distance = found[n - 1].distance;
    }
  }
  return longest;
}

TEST(MatchFinder, NeverReachesAWholeWindowBack) {
  for (int dict_bits : {13, 15, 16}) {
    const int window = 1 << dict_bits;
    // Random bytes repeated exactly one window later: out of reach (only a
    // chance three-byte match may turn up).
    std::vector<uint8_t> data = RandomBytes(window, dict_bits);
    data.insert(data.end(), data.begin(), data.begin() + 600);
    int distance = 0;
    EXPECT_LE(LongestAt(data, dict_bits, window, &distance), 3) << dict_bits;
    EXPECT_LE(LongestAt(data, dict_bits, window + 1, &distance), 3);
    // The copy one byte nearer is found, window - 1 back.
    data.erase(data.begin() + window - 1);
    EXPECT_EQ(LongestAt(data, dict_bits, window - 1, &distance), 256);
    EXPECT_EQ(distance, window - 1);
  }
}

TEST(MatchFinder, FindsTheNearestOfEachLengthAndDropsWhatALongerOneServes) {
  // "abcde" at 0 and "abcdX" at 10; searched from "abcdeY" at 20.
  const struct {
    const char* what;
    int abc_at;                                 // a further "abcZ", or -1
    std::vector<std::pair<int, int>> expected;  // length, distance
  } cases[] = {
      // The nearest three bytes are the nearest four too: only the four.
      {"no nearer abc", -1, {{4, 10}, {5, 20}}},
      // Three bytes 5 back, four 10 back, five 20 back.
      {"abc 5 back", 15, {{3, 5}, {4, 10}, {5, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> data(40, '.');
    std::memcpy(&data[0], "abcdeZ", 6);
    std::memcpy(&data[10], "abcdX", 5);
    if (c.abc_at >= 0) std::memcpy(&data[c.abc_at], "abcZ", 4);
    std::memcpy(&data[20], "abcdeY", 6);
    std::vector<uint8_t> buf = data;
    buf.resize(data.size() + MatchFinder::kPadding);
    MatchFinder finder(13);
    MatchCandidate found[300];
    int n = 0;
    for (int32_t pos = 0; pos <= 20; ++pos) {
      n = finder.FindMatches(buf.data(), pos, 40 - pos, 256, 64, found);
    }
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(found[i].length, c.expected[i].first);
      EXPECT_EQ(found[i].distance, c.expected[i].second);
    }
  }
}

TEST(MatchFinder, AfterAResetFindsJustWhatAFreshOneFinds) {
  // The same bytes again in the next buffer: what the first left behind
  // must not be found. Buffers shorter and longer than the window, and a
  // reset with nothing found in between.
  for (size_t size : {size_t{100}, size_t{5000}, size_t{20000}}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> data = RandomBytes(size / 2, 7);
    data.insert(data.end(), data.begin(), data.end());  // repeats itself
    std::vector<uint8_t> buf = data;
    buf.resize(data.size() + MatchFinder::kPadding);
    const int32_t end = static_cast<int32_t>(data.size());
    MatchFinder reused(13);
    MatchCandidate found[300], expected[300];
    for (int round = 0; round < 3; ++round) {
      reused.Reset(end);
      if (round == 1) reused.Reset(end);
      MatchFinder fresh(13);
      for (int32_t pos = 0; pos < end; ++pos) {
        const int n =
            reused.FindMatches(buf.data(), pos, end - pos, 64, 32, found);
        const int m =
            fresh.FindMatches(buf.data(), pos, end - pos, 64, 32, expected);
        ASSERT_EQ(n, m) << "round " << round << " at " << pos;
        for (int i = 0; i < n; ++i) {
          ASSERT_EQ(found[i].length, expected[i].length) << pos;
          ASSERT_EQ(found[i].distance, expected[i].distance) << pos;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lzh::encode
