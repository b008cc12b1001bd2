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

TEST(NumberText, SizesTooLongForTheirFieldTakeTheFirstUnitThatFits) {
  struct Case {
    uint64_t value;
    int width;
    bool commas;
    const char* text;
  };
  for (const Case& c : {
           Case{99999999, 8, false, "99999999"},
           Case{100000000, 8, false, "97656K"},
           Case{999999999, 9, false, "999999999"},
           Case{4294967295u, 9, false, "4194303K"},
           Case{5000000000, 8, false, "4882812K"},
           Case{10737418240000, 8, false, "10000G"},  // 10,000 GiB
           Case{UINT64_MAX, 8, false, "16383P"},
           Case{UINT64_MAX, 4, false, "15E"},
           // The header's free space (13 characters) and the marked total
           // (11 columns).
           Case{4294967295u, 13, true, "4,294,967,295"},
           Case{9999999999, 13, true, "9,999,999,999"},
           Case{10000000000, 13, true, "9,765,625K"},
           Case{999999999, 11, true, "999,999,999"},
           Case{1000000000, 11, true, "976,562K"},
           Case{0, 11, true, "0"},
       }) {
    EXPECT_EQ(FormatSizeToFit(c.value, c.width, c.commas),
              static_cast<int>(std::strlen(c.text)))
        << c.value;
    EXPECT_STREQ(NumberText, c.text);
  }
}

}  // namespace
}  // namespace zav
