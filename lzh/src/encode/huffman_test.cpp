#include "lzh/src/encode/huffman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lzh::encode {
namespace {

// Kraft sum in units of 2^-16; a complete code sums to exactly 65536.
uint64_t Kraft(const std::vector<uint8_t>& lengths) {
  uint64_t sum = 0;
  for (uint8_t len : lengths) {
    if (len != 0) sum += uint64_t{1} << (16 - len);
  }
  return sum;
}

std::vector<uint8_t> Lengths(const std::vector<uint32_t>& freqs,
                             int max_length = kMaxCodeLength) {
  std::vector<uint8_t> lengths(freqs.size(), 99);
  BuildLengths(freqs.data(), static_cast<int>(freqs.size()), max_length,
               lengths.data());
  return lengths;
}

TEST(HuffmanLengths, OptimalForSmallCases) {
  struct Case {
    std::vector<uint32_t> freqs;
    std::vector<uint8_t> lengths;
  };
  const Case cases[] = {
      {{5, 5}, {1, 1}},
      {{1, 0, 1}, {1, 0, 1}},
      {{10, 1, 1, 2}, {1, 3, 3, 2}},
      {{1, 1, 1, 1}, {2, 2, 2, 2}},
      {{0, 7, 0}, {0, 0, 0}},  // a lone symbol is named, not coded
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lengths(c.freqs), c.lengths);
}

TEST(HuffmanLengths, LimitKeepsTheCodeCompleteAndCheap) {
  // Fibonacci weights drive an unlimited code to one length per symbol.
  std::vector<uint32_t> fib = {1, 1};
  while (fib.size() < 30) {
    fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
  }
  for (int limit : {16, 12, 5}) {
    std::vector<uint8_t> lengths = Lengths(fib, limit);
    EXPECT_EQ(Kraft(lengths), 65536u) << limit;
    EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), limit);
    // More frequent symbols never get longer codes.
    for (size_t i = 1; i < fib.size(); ++i) {
      EXPECT_GE(lengths[i - 1], lengths[i]) << limit << " at " << i;
    }
  }
  // 510 symbols, a few dominant: complete and within 16 bits.
  std::vector<uint32_t> skewed(510, 1);
  skewed[0] = 1u << 20;
  skewed[300] = 1u << 18;
  std::vector<uint8_t> lengths = Lengths(skewed);
  EXPECT_EQ(Kraft(lengths), 65536u);
  EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), 16);
}

TEST(HuffmanCodes, CanonicalShorterFirstThenSymbolOrder) {
  const uint8_t lengths[] = {3, 0, 2, 1, 3};
  uint16_t codes[5];
  BuildCodes(lengths, 5, codes);
  EXPECT_EQ(codes[3], 0b0);
  EXPECT_EQ(codes[2], 0b10);
  EXPECT_EQ(codes[0], 0b110);
  EXPECT_EQ(codes[4], 0b111);
  EXPECT_EQ(codes[1], 0);  // unused symbols put no bits
}

}  // namespace
}  // namespace lzh::encode
