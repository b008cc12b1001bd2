#include "platform/pc98/cursor_motion.h"

#include <gtest/gtest.h>

namespace pc98 {
namespace {

TEST(CursorMotion, CheapestMove) {
  struct Case {
    std::optional<TermPos> from;
    TermPos to;
    std::optional<std::string_view> gap;
    const char* bytes;
  } cases[] = {
      {std::nullopt, {0, 0}, {}, "\x1b[H"},
      {std::nullopt, {0, 4}, {}, "\x1b[5H"},
      {std::nullopt, {78, 24}, {}, "\x1b[25;79H"},
      {TermPos{5, 5}, {5, 5}, {}, ""},
      {TermPos{10, 3}, {0, 3}, {}, "\r"},
      {TermPos{10, 3}, {0, 4}, {}, "\r\n"},
      {TermPos{10, 3}, {10, 5}, {}, "\n\n"},
      {TermPos{10, 3}, {10, 20}, {}, "\x1b[17B"},
      {TermPos{10, 3}, {10, 2}, {}, "\x1bM"},
      {TermPos{10, 9}, {10, 2}, {}, "\x1b[7A"},
      {TermPos{10, 3}, {8, 3}, {}, "\b\b"},
      {TermPos{70, 3}, {9, 3}, {}, "\x1b[61D"},  // VT100 form on a tie
      {TermPos{75, 3}, {5, 3}, {}, "\x1b[6G"},
      {TermPos{10, 3}, {11, 3}, {}, "\x1b[C"},
      {TermPos{10, 3}, {40, 3}, {}, "\x1b[30C"},
      {TermPos{10, 3}, {12, 3}, {"ab"}, "ab"},                // reprint
      {TermPos{10, 3}, {20, 3}, {"abcdefghij"}, "\x1b[10C"},  // too long
      {TermPos{10, 3}, {12, 4}, {"ab"}, "\x1b[2C\n"},  // gap on one row only
      {TermPos{70, 0}, {2, 20}, {}, "\x1b[21;3H"},
  };
  for (const Case& c : cases) {
    std::string from = c.from ? std::to_string(c.from->column) + "," +
                                    std::to_string(c.from->row)
                              : "unknown";
    EXPECT_EQ(CursorMove(c.from, c.to, c.gap), c.bytes)
        << from << " -> " << c.to.column << "," << c.to.row;
  }
}

}  // namespace
}  // namespace pc98
