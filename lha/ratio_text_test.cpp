/*
 * Checks RatioText against a table of sizes, including a zero original, a ratio capped at 999.9%
 * and 64-bit sizes whose result is cut, not rounded, to 49.9%.
 */
#include "lha/ratio_text.h"

#include <gtest/gtest.h>

namespace lha {
namespace {

TEST(RatioText, PerCentWithOneDecimalInSixColumns) {
  const std::tuple<uint64_t, uint64_t, const char*> cases[] = {
      {523, 1000, " 52.3%"}, {1000, 1000, "100.0%"},
      {5, 1000, "  0.5%"},   {0, 0, "  0.0%"},
      {12, 1, "999.9%"},     {UINT64_MAX / 2, UINT64_MAX, " 49.9%"},
  };
  for (const auto& [packed, original, text] : cases) {
    EXPECT_EQ(RatioText(packed, original), text) << packed << "/" << original;
  }
}

}  // namespace
}  // namespace lha
