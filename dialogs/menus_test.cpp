#include "dialogs/menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using namespace pc98;

void Keys(std::initializer_list<uint8_t> scans) {
  for (uint8_t scan : scans)
    headless::PushKey(KeyWord(scan, scan == kScanReturn ? 0x0D : 0));
}

TEST(Menus, KeysAnswerTheirIndexHiddenOnesToo) {
  struct Case {
    const ChoiceMenu* menu;
    uint8_t scan;
    int answer;
  };
  const Case cases[] = {
      {&YesNoMenu, kScanY, 0},      {&YesNoMenu, kScanN, 1},
      {&PackMethodMenu, kScanA, 0}, {&PackMethodMenu, kScanM, 1},
      {&PackMethodMenu, kScanU, 2}, {&PackMethodMenu, kScanF, 3},
      {&SortMenu, kScanN, 0},       {&SortMenu, kScanE, 1},
      {&SortMenu, kScanS, 2},       {&SortMenu, kScanD, 3},
      {&SortMenu, kScanP, 4},       {&SortMenu, kScanG, 5},
      {&SortMenu, kScanEsc, 15},    {&YesNoMenu, kScanEsc, 15},
      {&YesNoMenu, kScanReturn, 0},  // RETURN alone answers yes
  };
  StartTestScreen();
  for (const Case& c : cases) {
    headless::PushKey(KeyWord(c.scan, c.scan == kScanEsc ? 0x1B : 0));
    EXPECT_EQ(ChooseFromMenu("[ ソート ]"_sj, *c.menu), c.answer)
        << std::hex << int(c.scan);
  }
  EXPECT_EQ(headless::Beeps(), 0);
}

TEST(Menus, HighlightMovesRoundAndOtherKeysBeep) {
  StartTestScreen();
  Keys({kScanUp, kScanReturn});  // from the first item to the last
  EXPECT_EQ(ChooseFromMenu("[ ソート ]"_sj, SortMenu), 4);
  Keys({kScanDown, kScanDown, kScanReturn});  // from the last to the first
  EXPECT_EQ(ChooseFromMenu("終ちゃうの？"_sj, YesNoMenu), 0);
  Keys({kScanRight, kScanRight, kScanLeft, kScanZ, kScanReturn});
  EXPECT_EQ(ChooseFromMenu("[ 凍結の方法 ]"_sj, PackMethodMenu), 1);
  EXPECT_EQ(headless::Beeps(), 1);
}

std::string Repeat(const char* text, int times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

// When the key script runs out the menu is left open, so the test sees it
// as the user does while it waits.
TEST(Menus, DrawnAtTheDialogRowAndClosedAgain) {
  StartTestScreen();
  for (int row = 0; row < 24; ++row) {
    MoveTextCursor(0, row);
    PutText(std::string(80, static_cast<char>('a' + row)).c_str());
  }
  std::vector<std::string> before;
  for (int row = 0; row < 25; ++row) before.push_back(RowText(row));

  headless::PushKey(KeyWord(kScanDown, 0));
  EXPECT_THROW(ChooseFromMenu(" 削 除 ＯＫ ? "_sj, YesNoMenu),
               headless::ScriptExhausted);
  EXPECT_EQ(RowText(9, 22, 35), "jj╭" + Repeat("─", 29) + "╮jj");
  EXPECT_EQ(RowText(10, 24, 31), "│    削 除 ＯＫ ?             │");
  EXPECT_EQ(RowText(11, 24, 31), "│              Y: は い       │");
  EXPECT_EQ(RowText(12, 24, 31), "│              N: いいえ      │");
  EXPECT_EQ(RowText(13, 22, 35), "nn╰" + Repeat("─", 29) + "╯nn");
  EXPECT_EQ(RowText(14), before[14]);
  const uint8_t* attrs = text_vram.attrs;
  EXPECT_EQ(attrs[9 * 80 + 24], 0xA1);   // the frame
  EXPECT_EQ(attrs[10 * 80 + 28], 0x81);  // the title
  EXPECT_EQ(attrs[11 * 80 + 38], 0xE1);  // an item
  EXPECT_EQ(attrs[12 * 80 + 38], 0xE5);  // the highlighted item
  RestoreFrame();

  headless::PushKey(KeyWord(kScanEsc, 0x1B));
  ChooseFromMenu(" 削 除 ＯＫ ? "_sj, YesNoMenu);
  for (int row = 0; row < 25; ++row)
    EXPECT_EQ(RowText(row), before[row]) << row;
}

TEST(Menus, ItemsAndTitlesFitTheirFrames) {
  for (const ChoiceMenu* menu : {&YesNoMenu, &PackMethodMenu, &SortMenu})
    for (int i = 0; i < menu->shown; ++i)
      EXPECT_LE(38 + std::strlen(menu->items[i].text),
                24u + 1 + menu->inner_width)
          << menu->items[i].text;
  EXPECT_EQ(std::strlen(" Y: は い  "_sj), 11u);
  EXPECT_EQ(std::strlen(" A: ファイルを追加   "_sj), 21u);
  EXPECT_EQ(std::strlen(" N: ファイル名     "_sj), 19u);
  EXPECT_EQ(std::strlen(QuitQuestion()), 12u);
}

}  // namespace
}  // namespace zav
