#include "console/frame.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_test_support.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav {
namespace {

TEST(Frame, DrawsBothCornerStyles) {
  StartTestScreen();
  DrawFrame({2, 5, 4, 1}, 0xA1);
  EXPECT_EQ(pc98::RowText(5, 2, 6), "╭────╮");
  EXPECT_EQ(pc98::RowText(6, 2, 6), "│    │");
  EXPECT_EQ(pc98::RowText(7, 2, 6), "╰────╯");
  EXPECT_EQ(pc98::text_vram.attrs[6 * 80 + 4], 0xA1);
  EXPECT_EQ(TextCursor.attribute, 0xA1);
  RestoreFrame();
  FrameStyle = 1;
  DrawFrame({2, 5, 4, 1}, 0xA1);
  EXPECT_EQ(pc98::RowText(5, 2, 6), "┌────┐");
  EXPECT_EQ(pc98::RowText(7, 2, 6), "└────┘");
}

TEST(Frame, TallestFrameIsRestoredCompletely) {
  StartTestScreen();
  for (int row = 0; row < 24; ++row) {
    MoveTextCursor(0, row, static_cast<uint8_t>(0x21 + row * 2));
    PutText(("row " + std::to_string(row) + " 漢字"_sj).c_str());
  }
  std::vector<std::string> before;
  for (int row = 0; row < 24; ++row) before.push_back(pc98::RowText(row));
  uint8_t attrs_before[pc98::kColumns * 24];
  std::copy(pc98::text_vram.attrs, pc98::text_vram.attrs + sizeof attrs_before,
            attrs_before);
  DrawFrame({1, 9, 76, 6}, 0xA1);  // inner height 6: rows 9 to 16
  EXPECT_EQ(pc98::RowText(16, 1, 3), "╰──");
  EXPECT_EQ(pc98::RowText(17), before[17]);
  RestoreFrame();
  for (int row = 0; row < 24; ++row)
    EXPECT_EQ(pc98::RowText(row), before[row]) << row;
  EXPECT_TRUE(std::equal(attrs_before, attrs_before + sizeof attrs_before,
                         pc98::text_vram.attrs));
}

}  // namespace
}  // namespace zav
