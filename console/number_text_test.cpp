#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zav {
namespace {

TEST(NumberText, FormatsWithoutLeadingZeros) {
  struct Case {
    uint32_t value;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{1000000, "1000000"},
                        Case{4294967295u, "4294967295"}}) {
    EXPECT_EQ(FormatNumber(c.value), static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(NumberText, c.text);
  }
}

TEST(NumberText, PadRightAlignsInFieldsUpTo14) {
  int digits = FormatNumber(42);
  EXPECT_STREQ(RightAligned(digits, 5), "   42");
  EXPECT_EQ(std::string(RightAligned(digits, 14)), std::string(12, ' ') + "42");
  EXPECT_EQ(std::string(NumberPad, kNumberPadLength), std::string(14, ' '));
  FormatNumber(4294967295u);
  EXPECT_STREQ(RightAligned(10, 8), "4294967295");  // never loses digits
}

TEST(NumberText, SizesTooLongForTheirFieldAreShownInKilobytes) {
  struct Case {
    uint32_t value;
    int width;
    const char* text;
  };
  for (const Case& c : {Case{99999999, 8, "99999999"},
                        Case{100000000, 8, "97656K"},
                        Case{999999999, 9, "999999999"},
                        Case{4294967295u, 9, "4194303K"}}) {
    EXPECT_EQ(FormatSizeToFit(c.value, c.width),
              static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(NumberText, c.text);
  }
}

}  // namespace
}  // namespace zav
