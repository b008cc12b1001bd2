#include "platform/pc98/terminal_screen.h"

#include <gtest/gtest.h>

#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace pc98 {
namespace {

constexpr uint8_t kWhite = 0xE1, kGreen = 0x81;

void Put(int column, int row, uint16_t code, uint8_t attr = kWhite) {
  StoreChar(row * kColumns + column, code);
  StoreAttr(row * kColumns + column, attr);
}

void PutText(int column, int row, std::string_view text,
             uint8_t attr = kWhite) {
  for (char c : text) Put(column++, row, static_cast<uint8_t>(c), attr);
}

// Stores a Shift-JIS pair as the writers do: left and right half.
void PutPair(int column, int row, const char* shift_jis,
             uint8_t attr = kWhite) {
  uint16_t jis = sjis::ToJis(shift_jis[0], shift_jis[1]);
  uint16_t left = static_cast<uint16_t>(((jis >> 8) - 0x20) | (jis << 8));
  Put(column, row, left, attr);
  Put(column + 1, row, left | 0x8000, attr);
}

class TerminalScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::Start();  // blank VRAM, no marks
    screen_.AssumeBlank(TermPos{0, 24});
    state_.cursor_shown = false;
    EXPECT_EQ(screen_.Flush(state_), "\x1b[?25l");
  }
  std::string Flush() { return screen_.Flush(state_); }

  TerminalScreen screen_{25};
  DisplayState state_;
};

TEST_F(TerminalScreenTest, SendsOnlyWrittenCellsThatDiffer) {
  Put(5, 3, 'A');
  EXPECT_EQ(Flush(), "\x1b[4;6HA");
  Put(5, 3, 'A');  // the same again
  Put(6, 3, ' ');  // a blank over a blank
  EXPECT_EQ(Flush(), "");
  EXPECT_EQ(Flush(), "");  // the marks were cleared
}

TEST_F(TerminalScreenTest, MovesCheaplyAndReprintsShortGaps) {
  PutText(0, 0, "abc");
  EXPECT_EQ(Flush(), "\x1b[Habc");
  Put(0, 0, 'A');
  Put(2, 0, 'C');
  EXPECT_EQ(Flush(), "\rAbC");  // "b" is shorter than CUF
  Put(0, 1, 'x');
  EXPECT_EQ(Flush(), "\r\nx");
}

TEST_F(TerminalScreenTest, SetsAttributesOnlyWhenTheyChange) {
  PutText(0, 0, "ab cd", kGreen);  // the blank keeps the colour set
  PutText(5, 0, "e");
  EXPECT_EQ(Flush(), "\x1b[H\x1b[92mab cd\x1b[me");
  Put(0, 0, 'a', 0xE0);  // hidden: a blank, no attributes
  EXPECT_EQ(Flush(), "\r ");
}

TEST_F(TerminalScreenTest, ForgetSendsEveryWrittenCellAndNothingElse) {
  PutText(0, 0, "abc");
  Flush();
  screen_.Forget();
  Put(1, 0, 'b');  // equal to what was shown before
  EXPECT_EQ(Flush(), "\x1b[?25l\x1b[r\x1b[C\x1b[mb");
  EXPECT_EQ(Flush(), "");  // cells 0 and 2 stay the other writer's
}

TEST_F(TerminalScreenTest, EndsABlankRowTailWithErase) {
  PutText(3, 2, "something");
  Flush();
  PutText(0, 2, std::string(80, ' '));
  EXPECT_EQ(Flush(), "\x1b[9D\x1b[K");
  // Not when a cell that was not written would be erased with it.
  PutText(3, 2, "something");
  Put(40, 2, '!');
  Flush();
  PutText(3, 2, std::string(9, ' '));
  EXPECT_EQ(Flush(), "\x1b[4G         ");
}

TEST_F(TerminalScreenTest, DoubleWidthGlyphsAreSentWhole) {
  PutPair(10, 0, "\x8A\xBF");  // 漢
  Put(12, 0, 'x');
  EXPECT_EQ(Flush(), "\x1b[1;11H漢x");
  // The right half overwritten: the orphaned left half shows as a blank.
  Put(11, 0, 'y');
  EXPECT_EQ(Flush(), "\b\b\b y");
  PutPair(10, 0, "\x8A\xBF");
  EXPECT_EQ(Flush(), "\b\b漢");
  // The left half overwritten: the orphaned right half is blanked.
  Put(10, 0, 'z');
  EXPECT_EQ(Flush(), "\b\bz ");
}

TEST_F(TerminalScreenTest, ColumnSeventyNine) {
  PutPair(78, 0, "\x8A\xBF");
  EXPECT_EQ(Flush(), "\x1b[1;79H漢");
  Put(0, 1, 'a');  // the cursor waits to wrap: only an absolute move will do
  EXPECT_EQ(Flush(), "\x1b[2Ha");
  // A left half with no room for its right half shows as a blank.
  uint16_t jis = sjis::ToJis(0x8A, 0xBF);
  Put(79, 3, static_cast<uint16_t>(((jis >> 8) - 0x20) | (jis << 8)));
  EXPECT_EQ(Flush(), "");
  Put(79, 3, 'q');
  EXPECT_EQ(Flush(), "\x1b[4;80Hq");
  Put(78, 3, 'p');
  EXPECT_EQ(Flush(), "\x1b[4;79Hp");
}

TEST_F(TerminalScreenTest, HiddenTextLayerShowsBlank) {
  PutText(0, 0, "abcdef");
  Flush();
  state_.text_layer_shown = false;
  EXPECT_EQ(Flush(), "\r\x1b[K");
  state_.text_layer_shown = true;
  EXPECT_EQ(Flush(), "abcdef");
}

TEST_F(TerminalScreenTest, CursorPositionShapeAndVisibility) {
  state_.cursor_shown = true;
  state_.cursor_column = 3;
  state_.cursor_row = 4;
  EXPECT_EQ(Flush(), "\x1b[5;4H\x1b[1 q\x1b[?25h");
  state_.cursor_lower_half = true;
  state_.cursor_column = 5;
  EXPECT_EQ(Flush(), "  \x1b[3 q");  // the blanks are reprinted
  // While the child's output is shown the cursor stays after it.
  state_.display_is_childs = true;
  state_.cursor_column = 0;
  EXPECT_EQ(Flush(), "");
  state_.cursor_shown = false;
  EXPECT_EQ(Flush(), "\x1b[?25l");
}

TEST_F(TerminalScreenTest, ScrollRegionIsResetBeforeCellsAreSent) {
  screen_.NoteScrollRegion();
  EXPECT_EQ(Flush(), "");  // kept while nothing is drawn
  Put(0, 1, 'a');
  EXPECT_EQ(Flush(), "\x1b[r\na");
}

}  // namespace
}  // namespace pc98
