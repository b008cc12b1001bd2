#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/screen_test_support.h"
#include "platform/msdos/console.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/display.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using namespace pc98;

constexpr int kField = 20;  // the field starts at this column of row 10

void Key(uint8_t scan, bool shift = false) {
  headless::PushKey(KeyWord(scan, 0), shift);
}

// Edits `text` with max bytes after the keys pushed; returns the end key.
uint8_t Edit(char* buffer, const char* text, int max) {
  std::strcpy(buffer, text);
  MoveTextCursor(kField, 10);
  return EditLine(buffer, max, 0xE5);
}

TEST(LineEditor, TypesInsertsAndEnds) {
  StartTestScreen();
  char buffer[64];
  headless::PushText("ACD");
  Key(kScanLeft);
  Key(kScanLeft);
  headless::PushText("B");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  EXPECT_EQ(Edit(buffer, "", 12), 0x0D);
  EXPECT_STREQ(buffer, "ABCD");
  EXPECT_EQ(RowText(10, kField, 13), "ABCD         ");
  EXPECT_EQ(headless::Beeps(), 0);
  for (auto [scan, code] :
       {std::pair{kScanEsc, 0x1B}, {kScanUp, 0x05}, {kScanDown, 0x18}}) {
    headless::PushKey(KeyWord(scan, scan == kScanEsc ? 0x1B : 0));
    EXPECT_EQ(Edit(buffer, "x", 12), code);
  }
}

TEST(LineEditor, FullFieldKeepsTheCursorOnTheLastCharacter) {
  StartTestScreen();
  char buffer[64];
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "ABCDEFGHIJKL", 12);
  EXPECT_EQ(CurrentDisplayState().cursor_column, kField + 11);
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "ABCDEFGHIJ漢"_sj, 12);
  EXPECT_EQ(CurrentDisplayState().cursor_column, kField + 10);
}

TEST(LineEditor, KanjiWithoutRoomIsRefusedWhole) {
  StartTestScreen();
  char buffer[64];
  headless::PushText("漢");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "ABCDEFGHIJK", 12);  // insert mode, length = max - 1
  EXPECT_STREQ(buffer, "ABCDEFGHIJK");
  EXPECT_EQ(headless::Beeps(), 1);

  headless::PushText("漢");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "ABCDEFGHIJ", 12);  // exactly enough room
  EXPECT_STREQ(buffer, "ABCDEFGHIJ漢"_sj);
}

TEST(LineEditor, OverwriteRules) {
  StartTestScreen();
  char buffer[64];
  // Over a one-byte character in the middle of a full text: refused.
  headless::PushText("\x01");  // CTRL+A: to the start
  Key(kScanRight);
  Key(kScanIns);
  headless::PushText("漢");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "ABCDEFGHIJKL", 12);
  EXPECT_STREQ(buffer, "ABCDEFGHIJKL");
  EXPECT_EQ(headless::Beeps(), 1);

  // Over another kanji: accepted.
  headless::PushText("\x01");
  Key(kScanRight);
  Key(kScanRight);
  Key(kScanIns);
  headless::PushText("字x");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "AB漢CDEFGHIJ"_sj, 12);
  EXPECT_STREQ(buffer, "AB字xDEFGHIJ"_sj);

  // A one-byte character over a kanji takes both of its bytes.
  headless::PushText("\x01");
  Key(kScanIns);
  headless::PushText("xy");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "漢字"_sj, 12);
  EXPECT_STREQ(buffer, "xy");

  // At the end of the text overwrite appends while there is room.
  Key(kScanIns);
  headless::PushText("yz");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "ABCDEFGHIJK", 12);
  // The field is full after y, so the cursor stands on it and z replaces it.
  EXPECT_STREQ(buffer, "ABCDEFGHIJKz");
  EXPECT_EQ(headless::Beeps(), 1);
}

TEST(LineEditor, DeletingAndMoving) {
  StartTestScreen();
  char buffer[64];
  Key(kScanLeft);
  headless::PushKey(KeyWord(kScanBs, 0x08));  // the kanji before the cursor
  Key(kScanDel);                              // the last character
  Key(kScanDel);                              // DEL at the end beeps
  Key(kScanLeft, true);                       // SHIFT+LEFT: to the start
  headless::PushKey(KeyWord(kScanBs, 0x08));  // BS at the start beeps
  headless::PushText("<");
  Key(kScanRight, true);  // SHIFT+RIGHT: to the end
  headless::PushText(">");
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "A漢B"_sj, 12);
  EXPECT_STREQ(buffer, "<A>");
  EXPECT_EQ(headless::Beeps(), 2);

  Key(kScanHomeClr);
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "SOMETHING", 12);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(RowText(10, kField, 12), "            ");
}

TEST(LineEditor, ControlBytesBeepAndNothingChanges) {
  StartTestScreen();
  char buffer[64];
  headless::PushText("\x02\x0E");  // CTRL+B, CTRL+N
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "AB", 12);
  EXPECT_STREQ(buffer, "AB");
  EXPECT_EQ(headless::Beeps(), 2);
}

TEST(LineEditor, KeysAndCursorShapeAreGivenBack) {
  StartTestScreen();
  char buffer[64];
  uint8_t before[7][6], after[7][6];
  for (int k = 0; k < 7; ++k) dos::GetKeyDefinition(0x17 + k, before[k]);
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "", 12);
  EXPECT_EQ(CurrentDisplayState().cursor_lower_half, false);
  EXPECT_EQ(EditInsertMode, 1);
  for (int k = 0; k < 7; ++k) {
    dos::GetKeyDefinition(0x17 + k, after[k]);
    EXPECT_EQ(std::memcmp(before[k], after[k], 6), 0) << k;
  }
  // While editing, insert mode shows the half-height cursor.
  headless::PushText("a");
  Key(kScanIns);
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  headless::PushKey(KeyWord(kScanReturn, 0x0D));
  Edit(buffer, "", 12);
  EXPECT_EQ(buffer[0], 'a');
}

}  // namespace
}  // namespace zav
