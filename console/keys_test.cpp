#include "console/keys.h"

#include <gtest/gtest.h>

#include "console/key_labels.h"
#include "console/screen_test_support.h"
#include "dialogs/key_guide.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/display.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"

namespace zav {
namespace {

using namespace pc98;

TEST(Keys, WordStarKeysBecomeCursorAndEditingKeys) {
  struct Case {
    uint16_t typed;
    uint8_t scan;
  };
  const Case cases[] = {
      {0x2B03, kScanRollUp},
      {0x1312, kScanRollDown},
      {0x2208, kScanBs},
      {0x2F0D, kScanReturn},
      {0x1F04, kScanRight},
      {0x1205, kScanUp},
      {0x1E13, kScanLeft},
      {0x2A18, kScanDown},
      {0x1117, kScanHomeClr},
      {0x2107, kScanDel},
      {0x2C16, kScanIns},
      {KeyWord(kScanC, 'c'), kScanC},  // without CTRL: the letter itself
  };
  StartTestScreen();
  for (const Case& c : cases) {
    headless::PushKey(c.typed);
    EXPECT_EQ(KeyScan(WaitKey()), c.scan) << std::hex << c.typed;
  }
}

TEST(Keys, StrokeHasScanLowAndUpperCasedCharacter) {
  StartTestScreen();
  headless::PushKey(KeyWord(kScanA, 'a'));
  KeyStroke key = WaitKey();
  EXPECT_EQ(key, KeyWord('a', kScanA));
  EXPECT_EQ(LastKeyChar, 'A');
  headless::PushKey(KeyWord(kScanEsc, 0x1B));
  EXPECT_EQ(KeyScan(WaitKey()), kScanEsc);
}

TEST(Keys, HelpNeverReachesTheCaller) {
  StartTestScreen();
  headless::PushKey(KeyWord(kScanHelp, 0));
  headless::PushKey(KeyWord(kScanQ, 'q'));
  EXPECT_EQ(KeyScan(WaitKey()), kScanQ);
  EXPECT_TRUE(GraphicLayerShown());

  // SHIFT+HELP hides the text until the next key, which is consumed.
  headless::PushKey(KeyWord(kScanHelp, 0), true);
  headless::PushKey(KeyWord(kScanX, 'x'));
  headless::PushKey(KeyWord(kScanQ, 'q'));
  EXPECT_EQ(KeyScan(WaitKey()), kScanQ);
  EXPECT_TRUE(CurrentDisplayState().text_layer_shown);
  EXPECT_TRUE(GraphicLayerShown());
}

TEST(Keys, StuffedCharactersAndTypeAheadAreDropped) {
  StartTestScreen();
  headless::TypeAhead(KeyWord(kScanD, 'd'));  // typed during a command
  headless::PushKey(KeyWord(0x00, 0x8A));     // stuffed, not ESC
  headless::PushKey(KeyWord(kScanQ, 'q'));
  EXPECT_EQ(KeyScan(WaitKey()), kScanQ);

  headless::TypeAhead(KeyWord(kScanD, 'd'));
  EXPECT_EQ(KeyScan(ReadKey()), kScanD);  // ReadKey keeps type-ahead
}

TEST(Keys, PollEscapeTakesWhateverIsWaiting) {
  StartTestScreen();
  EXPECT_FALSE(PollEscape());
  headless::TypeAhead(KeyWord(kScanA, 'a'));
  EXPECT_FALSE(PollEscape());
  EXPECT_FALSE(KeyWaiting());  // the key is lost
  headless::TypeAhead(KeyWord(kScanEsc, 0x1B));
  EXPECT_TRUE(PollEscape());
}

TEST(Keys, LabelsFollowShiftWhileWaiting) {
  StartTestScreen();
  ShowKeyGuide(1);
  EXPECT_EQ(RowText(24, 4, 6), "L:装置");
  headless::PushShift(true);
  headless::PushKey(KeyWord(kScanA, 'A'), true);
  WaitKey();
  EXPECT_EQ(RowText(24, 4, 6), "J:確定");
  EXPECT_EQ(KeyLabelState, 0xC1);
  headless::PushShift(false);
  headless::PushKey(KeyWord(kScanA, 'a'));
  WaitKey();
  EXPECT_EQ(RowText(24, 4, 6), "L:装置");

  ShowKeyGuide(5);  // the tree screen's sets never swap
  headless::PushShift(true);
  headless::PushKey(KeyWord(kScanA, 'A'), true);
  WaitKey();
  EXPECT_EQ(RowText(24, 70, 6), "G:読取");
  EXPECT_EQ(RowText(24, 4, 6), "L:装置");
}

// Without reports of SHIFT alone, a shifted key leaves SHIFT held only
// while it is handled: the labels stay the unshifted set, as the next
// unshifted key acts.
TEST(Keys, ShiftCountsAsReleasedAfterTheKeyWithoutReports) {
  StartTestScreen();
  headless::ReportShiftAlone(false);
  ShowKeyGuide(1);
  headless::PushKey(KeyWord(kScanDown, 0), true);
  EXPECT_EQ(KeyScan(WaitKey()), kScanDown);
  EXPECT_TRUE(ShiftHeld());
  headless::PushKey(KeyWord(kScanF1, 0));
  EXPECT_EQ(KeyScan(WaitKey()), kScanF1);
  EXPECT_FALSE(ShiftHeld());
  EXPECT_EQ(RowText(24, 4, 6), "L:装置");
  EXPECT_EQ(KeyLabelState, 0x82);
}

TEST(KeyLabels, TenLabelsWithUnderlineFreeGaps) {
  StartTestScreen();
  const char* labels[10] = {"AAAAAA", "BBBBBB", "      ", "DDDDDD", "EEEEEE",
                            "FFFFFF", "GGGGGG", "HHHHHH", "IIIIII", "JJJJJJ"};
  TextCursor = {7, 3, 0x41};
  ShowKeyLabels(labels, 0xA9);
  EXPECT_EQ(RowText(24),
            "    AAAAAA BBBBBB        DDDDDD EEEEEE    FFFFFF GGGGGG HHHHHH "
            "IIIIII JJJJJJ    ");
  uint8_t* attrs = text_vram.attrs + 24 * kColumns;
  EXPECT_EQ(attrs[18], 0xA9);  // the empty label keeps the label colour
  EXPECT_EQ(attrs[10], 0xA0);  // the gaps lose underline and more
  EXPECT_EQ(attrs[38], 0xA0);
  EXPECT_EQ(TextCursor.column, 7);
  EXPECT_EQ(TextCursor.attribute, 0x41);
}

TEST(KeyLabels, RowBelowTheContentUnlessMovedOnTallScreens) {
  struct Case {
    int rows;
    uint8_t mky_mv;
    int label_row;
  };
  for (const Case& c : {Case{25, 1, 24}, Case{25, 0, 24}, Case{28, 0, 27},
                        Case{30, 0, 50}, Case{30, 1, 29}}) {
    StartTestScreen(c.rows);
    Settings.MKY_MV = c.mky_mv;
    EXPECT_EQ(KeyLabelRow(), c.label_row) << c.rows;
  }
}

}  // namespace
}  // namespace zav
