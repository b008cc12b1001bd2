#include "platform/pc98/terminal_look.h"

#include <gtest/gtest.h>

namespace pc98 {
namespace {

TEST(TerminalLook, AttributesGiveLooks) {
  struct Case {
    uint8_t attribute;
    bool blank;
    Look look;
  } cases[] = {
      {0xE1, false, kPlainLook},                // white: the default
      {0x81, false, {4, false, false, false}},  // green
      {0xA9, false, {5, false, false, true}},   // cyan underlined
      {0xC7, false, {6, true, true, false}},    // yellow blink reverse
      {0xE5, true, {7, false, true, false}},    // a reversed blank shows
      {0x83, true, kPlainLook},                 // a blinking blank: not
      {0x89, true, {4, false, false, true}},    // an underlined one does
      {0x8E, false, kPlainLook},                // hidden (bit 0 clear)
      {0x8C, false, kPlainLook},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookOf(c.attribute, c.blank), c.look)
        << std::hex << int(c.attribute) << " blank " << c.blank;
}

TEST(TerminalLook, SgrChangesAreShortest) {
  const Look green{4}, cyan_reverse{5, false, true, false},
      green_underline{4, false, false, true}, black{0};
  struct Case {
    std::optional<Look> from;
    Look to;
    const char* bytes;
  } cases[] = {
      {std::nullopt, kPlainLook, "\x1b[m"},
      {std::nullopt, green, "\x1b[0;92m"},
      {kPlainLook, kPlainLook, ""},
      {kPlainLook, green, "\x1b[92m"},
      {green, kPlainLook, "\x1b[m"},
      {green, cyan_reverse, "\x1b[96;7m"},
      {cyan_reverse, green, "\x1b[0;92m"},
      {cyan_reverse, {5}, "\x1b[27m"},
      {cyan_reverse, kPlainLook, "\x1b[m"},  // reset beats 39;27
      {Look{4, true, false, false}, green, "\x1b[25m"},
      {green_underline, green, "\x1b[24m"},
      {kPlainLook, black, "\x1b[30m"},
      {kPlainLook, {7, true, true, true}, "\x1b[5;7;4m"},
  };
  for (const Case& c : cases) {
    std::string from = c.from ? std::to_string(c.from->colour) : "unknown";
    EXPECT_EQ(SgrChange(c.from, c.to), c.bytes) << "from " << from;
  }
}

// On black every reset sets the black background again and white is
// bright white; changes from a known look leave the background alone.
TEST(TerminalLook, OnBlackTheBackgroundIsSetWithEveryReset) {
  const Look green{4}, cyan_reverse{5, false, true, false};
  struct Case {
    std::optional<Look> from;
    Look to;
    const char* bytes;
  } cases[] = {
      {std::nullopt, kPlainLook, "\x1b[0;97;40m"},
      {std::nullopt, green, "\x1b[0;92;40m"},
      {kPlainLook, green, "\x1b[92m"},
      {green, kPlainLook, "\x1b[97m"},
      {cyan_reverse, green, "\x1b[92;27m"},
      {cyan_reverse, kPlainLook, "\x1b[97;27m"},
  };
  SetBlackBackground(true);
  for (const Case& c : cases)
    EXPECT_EQ(SgrChange(c.from, c.to), c.bytes) << int{c.to.colour};
  EXPECT_EQ(PlainSgr(), "\x1b[0;97;40m");
  SetBlackBackground(false);
  EXPECT_EQ(PlainSgr(), "\x1b[m");
}

}  // namespace
}  // namespace pc98
