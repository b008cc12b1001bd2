#include "platform/pc98/glyphs.h"

#include <gtest/gtest.h>

#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace pc98 {
namespace {

void Store(int column, int row, uint16_t code, uint8_t attr = 0xE1) {
  StoreChar(row * kColumns + column, code);
  StoreAttr(row * kColumns + column, attr);
}

// Stores a Shift-JIS pair as the writers do: left and right half.
void StorePair(int column, int row, uint8_t lead, uint8_t trail) {
  uint16_t jis = sjis::ToJis(lead, trail);
  uint16_t left = static_cast<uint16_t>(((jis >> 8) - 0x20) | (jis << 8));
  Store(column, row, left);
  Store(column + 1, row, left | 0x8000);
}

class GlyphsTest : public testing::Test {
 protected:
  void SetUp() override { headless::Start(); }
  std::string Row0() { return RowText(0, 0, 12); }
};

TEST_F(GlyphsTest, OneByteCodes) {
  const uint16_t codes[] = {'A', 0x5C, 0xFC, 0xB1, 0x95, 0x96, 0x9C, 0x00};
  for (int i = 0; i < 8; ++i) Store(i, 0, codes[i]);
  EXPECT_EQ(RowText(0, 0, 8), "A¥\\ｱ─│╭ ");
}

TEST_F(GlyphsTest, KanjiTakesTwoColumns) {
  StorePair(0, 0, 0x8A, 0xBF);  // 漢
  Store(2, 0, 'x');
  EXPECT_EQ(Row0(), "漢x         ");
}

TEST_F(GlyphsTest, OrphanHalvesShowBlank) {
  StorePair(0, 0, 0x8A, 0xBF);
  Store(0, 0, 'a');  // left half overwritten: the right half is an orphan
  StorePair(4, 0, 0x8A, 0xBF);
  Store(5, 0, 'b');  // right half overwritten: the left half is an orphan
  EXPECT_EQ(Row0(), "a    b      ");
}

TEST_F(GlyphsTest, KanjiAtColumn79HasNoRoomAndShowsBlank) {
  uint16_t jis = sjis::ToJis(0x8A, 0xBF);
  Store(79, 0, static_cast<uint16_t>(((jis >> 8) - 0x20) | (jis << 8)));
  Store(0, 1, 'z');
  EXPECT_EQ(RowText(0).back(), ' ');
  EXPECT_EQ(RowText(0).size(), 80u);
}

TEST_F(GlyphsTest, AmbiguousWidthCharacterIsFollowedByBlank) {
  StorePair(0, 0, 0x81, 0x9B);  // ○, drawn one column wide by terminals
  Store(2, 0, 'x');
  EXPECT_EQ(Row0(), "○ x         ");
}

TEST_F(GlyphsTest, NecBoxGlyphsContinueTheirLine) {
  StorePair(0, 0, 0x86, 0xBE);  // left tee
  Store(2, 0, 0x240B);          // half-width horizontal line
  StorePair(3, 0, 0x86, 0xC6);  // right tee
  StorePair(5, 0, 0x86, 0xA4);  // vertical line
  StorePair(7, 0, 0x86, 0xB6);  // lower-left corner
  StorePair(9, 0, 0x86, 0xBA);  // lower-right corner
  EXPECT_EQ(Row0(), "├──┤ │ └─┘  ");
}

TEST_F(GlyphsTest, KanjiGeneratorHalfWidthRows) {
  Store(0, 0, 0x09 | 'A' << 8);            // row 29h: roman
  Store(1, 0, 0x0A | (0xB1 - 0x80) << 8);  // row 2Ah: katakana
  EXPECT_EQ(RowText(0, 0, 2), "Aｱ");
}

TEST_F(GlyphsTest, HiddenCellsAreBlank) {
  Store(0, 0, 'A', 0xE0);
  StorePair(1, 0, 0x8A, 0xBF);
  StoreAttr(2, 0xE0);  // right half hidden: the kanji cannot be drawn whole
  EXPECT_EQ(Row0(), "            ");
  EXPECT_EQ(RowText(0).size(), 80u);
}

}  // namespace
}  // namespace pc98
