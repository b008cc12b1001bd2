#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "console/screen_test_support.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav {
namespace {

uint16_t Cell(int column, int row) {
  return pc98::text_vram.chars[row * pc98::kColumns + column];
}
uint8_t Attr(int column, int row) {
  return pc98::text_vram.attrs[row * pc98::kColumns + column];
}

void WriteAt(int column, int row, const char* text) {
  MoveTextCursor(column, row);
  PutText(text);
}

TEST(TextScreen, FieldIsPaddedOrCutToItsWidth) {
  StartTestScreen();
  WriteAt(0, 7, "0123456789");
  MoveTextCursor(2, 7, 0x41);
  PutField("ABC", 5);
  EXPECT_EQ(TextCursor.column, 7);
  EXPECT_EQ(pc98::RowText(7, 0, 10), "01ABC  789");
  EXPECT_EQ(Attr(6, 7), 0x41);
  EXPECT_EQ(Attr(7, 7), 0xE1);

  MoveTextCursor(2, 7);
  PutField("LONGER TEXT", 4);
  EXPECT_EQ(TextCursor.column, 6);
  EXPECT_EQ(pc98::RowText(7, 0, 10), "01LONG 789");
}

TEST(TextScreen, DoubleByteCharacterTakesTwoCells) {
  StartTestScreen();
  WriteAt(10, 6, "漢A"_sj);
  EXPECT_EQ(TextCursor.column, 13);
  uint16_t jis = sjis::ToJis(0x8A, 0xBF);  // 漢
  uint16_t left = static_cast<uint16_t>(((jis >> 8) - 0x20) | jis << 8);
  EXPECT_EQ(Cell(10, 6), left);
  EXPECT_EQ(Cell(11, 6), left | 0x8000);
  EXPECT_EQ(Cell(12, 6), 'A');
  EXPECT_EQ(pc98::RowText(6, 10, 3), "漢A");
}

// A kanji overwritten at either half, or cut by a field that ends inside
// it, never leaves an orphaned half on screen.
TEST(TextScreen, NoHalfOfAKanjiIsLeftBehind) {
  struct Case {
    int column;
    const char* text;
    const char* row;  // columns 8 to 15 afterwards
  };
  const Case cases[] = {
      {11, "x", "   x字  "},  // onto the right half of 漢
      {9, "xy", " xy 字  "},  // ends on its left half
      {12, "x", "  漢x   "},  // onto the left half of 字
      {8, "xyz", "xyz 字  "},
  };
  for (const Case& c : cases) {
    StartTestScreen();
    WriteAt(10, 6, "漢字"_sj);
    WriteAt(c.column, 6, c.text);
    EXPECT_EQ(pc98::RowText(6, 8, 8), c.row) << c.column << " " << c.text;
    for (int column = 0; column < 80; ++column) {
      bool right_half = Cell(column, 6) & 0x8000;
      if (right_half) {
        EXPECT_EQ(Cell(column - 1, 6) | 0x8000, Cell(column, 6)) << column;
      }
    }
  }
}

TEST(TextScreen, KanjiHalvesAtColumn79) {
  StartTestScreen();
  WriteAt(78, 6, "字"_sj);
  EXPECT_EQ(pc98::RowText(6, 78, 2), "字");
  WriteAt(79, 6, "x");  // onto the right half in the last column
  EXPECT_EQ(pc98::RowText(6, 78, 2), " x");

  WriteAt(78, 6, "字"_sj);
  MoveTextCursor(76, 6);
  PutField("ab", 3);  // ends on the left half at column 78
  EXPECT_EQ(Cell(79, 6), 0x0020);
  EXPECT_EQ(pc98::RowText(6, 76, 4), "ab  ");
  EXPECT_EQ(pc98::RowText(7, 0, 1), " ");  // nothing spilled below
}

TEST(TextScreen, BrokenDoubleByteCharacterShowsAsSpace) {
  StartTestScreen();
  WriteAt(0, 6, "ABCDEFGH");
  MoveTextCursor(0, 6);
  PutField("A漢"_sj, 2);  // the kanji would start in the last cell
  EXPECT_EQ(pc98::RowText(6, 0, 4), "A CD");
  MoveTextCursor(0, 6);
  PutText("x\x88");  // a lead byte with no trail byte before the NUL
  EXPECT_EQ(TextCursor.column, 2);
  EXPECT_EQ(pc98::RowText(6, 0, 4), "x CD");
}

TEST(TextScreen, LineAndFrameBytes) {
  StartTestScreen();
  WriteAt(0, 6, "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0F");
  EXPECT_EQ(Cell(0, 6), 0x95);
  EXPECT_EQ(Cell(10, 6), 0x9F);
  EXPECT_EQ(Cell(11, 6), 0x240B);
  EXPECT_EQ(pc98::RowText(6, 0, 12), "─│▕┌┐└┘╭╮╰╯─");
}

TEST(TextScreen, YenSignAndBackslashGlyph) {
  StartTestScreen();
  WriteAt(0, 6, "A:\\");
  EXPECT_EQ(Cell(2, 6), 0x5C);
  EXPECT_EQ(pc98::RowText(6, 0, 3), "A:¥");
  BackslashGlyph = 1;
  WriteAt(0, 6, "A:\\");
  EXPECT_EQ(Cell(2, 6), 0xFC);
  EXPECT_EQ(pc98::RowText(6, 0, 3), "A:\\");
}

TEST(TextScreen, KanjiGeneratorHalfWidthGlyphs) {
  StartTestScreen();
  KanjiRomGlyphs = 1;
  WriteAt(0, 6, "A~ \xB1\\");
  EXPECT_EQ(Cell(0, 6), 0x4109);
  EXPECT_EQ(Cell(1, 6), 0x7E);    // ~ stays a one-byte cell
  EXPECT_EQ(Cell(2, 6), 0x20);    // and so does the space
  EXPECT_EQ(Cell(3, 6), 0x310A);  // ｱ from row 2Ah
  EXPECT_EQ(Cell(4, 6), 0x5C09);
  EXPECT_EQ(pc98::RowText(6, 0, 5), "A~ ｱ¥");
  BackslashGlyph = 1;
  WriteAt(4, 6, "\\");
  EXPECT_EQ(Cell(4, 6), 0xFC);  // the backslash glyph stays one byte
}

TEST(TextScreen, ClearModesOnATwentyLineScreen) {
  StartTestScreen(20);
  EXPECT_EQ(ScreenLastRow, 18);
  EXPECT_EQ(DialogTopRow, 7);
  for (int row = 0; row < 20; ++row) WriteAt(0, row, "XXXXXXXXXX");
  MoveTextCursor(5, 10);
  ClearScreen(kClearToRowEnd);
  EXPECT_EQ(pc98::RowText(10, 0, 10), "XXXXX     ");
  EXPECT_EQ(pc98::RowText(11, 0, 10), "XXXXXXXXXX");
  MoveTextCursor(5, 12);
  ClearScreen(kClearToContentEnd);
  EXPECT_EQ(pc98::RowText(12, 0, 10), "XXXXX     ");
  EXPECT_EQ(pc98::RowText(18, 0, 10), "          ");
  EXPECT_EQ(pc98::RowText(19, 0, 10), "XXXXXXXXXX");
  EXPECT_EQ(TextCursor.column, 5);
  ClearScreen(kClearContent);
  EXPECT_EQ(Cell(0, 0), 0x0000);
  EXPECT_EQ(Attr(0, 0), 0xE1);
  EXPECT_EQ(pc98::RowText(19, 0, 10), "XXXXXXXXXX");
}

}  // namespace
}  // namespace zav
