#include "archive/stamp_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zav {
namespace {

constexpr uint16_t Date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t Time(int hour, int minute, int second) {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

TEST(StampText, FieldsOfADosStamp) {
  struct Case {
    uint16_t time, date;
    const char* text;
    const char* seconds;
  };
  const Case cases[] = {
      {Time(0, 0, 0), Date(1980, 1, 1), " 80-01-01 00:00", "00"},
      {Time(23, 59, 58), Date(1999, 12, 31), " 99-12-31 23:59", "58"},
      // From 2000 on the year's first character runs past '9'.
      {Time(9, 5, 7), Date(2000, 2, 29), " :0-02-29 09:05", "06"},
      {Time(12, 30, 0), Date(2026, 7, 4), " <6-07-04 12:30", "00"},
  };
  for (const Case& c : cases) {
    FormatDosStamp(c.time, c.date);
    EXPECT_STREQ(StampText, c.text);
    EXPECT_STREQ(StampText + 16, c.seconds);
  }
}

TEST(StampText, LaterYearsSortAfterEarlierOnesAndShowTwoDigits) {
  FormatDosStamp(0, Date(1999, 12, 31));
  std::string y1999 = StampText;
  FormatDosStamp(0, Date(2000, 1, 1));
  std::string y2000 = StampText;
  FormatDosStamp(0, Date(2107, 1, 1));
  std::string y2107 = StampText;
  EXPECT_LT(y1999, y2000);
  EXPECT_LT(y2000, y2107);
  for (auto [stored, shown] :
       {std::pair{y1999, "99"}, {y2000, "00"}, {y2107, "07"}}) {
    ShowYearField(stored.data() + 1);
    EXPECT_EQ(stored.substr(1, 2), shown);
  }
}

}  // namespace
}  // namespace zav
