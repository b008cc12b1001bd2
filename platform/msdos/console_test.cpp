#include "platform/msdos/console.h"

#include <gtest/gtest.h>

#include "platform/pc98/display.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"

namespace dos {
namespace {

TEST(Console, WritesIntoTheScreenAtTheConsoleCursor) {
  pc98::headless::Start();
  SetConsoleCursor(3, 23);
  ConsoleWrite("☆コメント"_sj);
  EXPECT_EQ(pc98::RowText(23, 0, 13), "   ☆ コメント");  // ☆ is narrow
  EXPECT_EQ(ConsoleCursorColumn(), 13);
}

TEST(Console, LineFeedScrollsTheRegion) {
  pc98::headless::Start();
  SetScrollRegion(5, 6);
  SetConsoleCursor(0, 5);
  ConsoleWrite("one\r\ntwo\r\nthree");
  EXPECT_EQ(pc98::RowText(5, 0, 3), "two");
  EXPECT_EQ(pc98::RowText(6, 0, 5), "three");
  EXPECT_EQ(pc98::RowText(4, 0, 3), "   ");
}

TEST(Console, BellAndKeyLineSequences) {
  pc98::headless::Start();
  ConsoleWrite("\x07");
  EXPECT_EQ(pc98::headless::Bells(), 1);
  EXPECT_TRUE(KeyLineShown());
  EXPECT_EQ(ScrollRegionBottom(), 23);
  ConsoleWrite("\x1B[>1h");
  EXPECT_FALSE(KeyLineShown());
  EXPECT_EQ(ScrollRegionBottom(), 24);
  ConsoleWrite("\x1B[>1l");
  EXPECT_TRUE(KeyLineShown());
  EXPECT_EQ(pc98::RowText(0, 0, 4), "    ");
}

TEST(Console, AfterAChildTextGoesStraightToTheDisplay) {
  pc98::headless::Start();
  pc98::ForgetDisplay();
  ConsoleWrite("\r\n《 好きなキーを押してネ 》"_sj);
  EXPECT_EQ(pc98::headless::ConsoleText(),
            std::string("\r\n") + "《 好きなキーを押してネ 》"_sj);
  EXPECT_EQ(pc98::RowText(1, 0, 4), "    ");
}

TEST(Console, EditingKeysFollowTheirDefinitions) {
  pc98::headless::Start();
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanUp, 0));
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanF1, 0));  // no character
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanIns, 0));
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanA, 'a'));
  const uint8_t ctrl_e[6] = {0x05};
  uint8_t saved[6];
  ASSERT_EQ(GetKeyDefinition(0x19, saved), 0);
  EXPECT_EQ(saved[0], 0x0B);
  ASSERT_EQ(SetKeyDefinition(0x19, ctrl_e), 0);
  EXPECT_EQ(ReadCharNoEcho(), 0x05);
  EXPECT_EQ(ReadCharNoEcho(), 0x1B);  // INS as MS-DOS defines it: ESC P
  EXPECT_EQ(ReadCharNoEcho(), 'P');
  EXPECT_EQ(ReadCharNoEcho(), 'a');
  EXPECT_EQ(SetKeyDefinition(0x16, ctrl_e), -1);
}

}  // namespace
}  // namespace dos
