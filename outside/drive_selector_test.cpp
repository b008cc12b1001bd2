#include "outside/drive_selector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/key_labels.h"
#include "console/screen_test_support.h"
#include "dialogs/messages.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace pc98;

void Key(uint8_t scan, uint8_t character = 0) {
  headless::PushKey(KeyWord(scan, character));
}
// A, B, C, D and X by their key positions.
void Letter(char c) {
  const uint8_t scan = c == 'A' ? kScanA : c == 'D' ? kScanD : c == 'X' ? kScanX
                       : c == 'C' ? kScanC : kScanB;
  Key(scan, static_cast<uint8_t>(c));
}

// Four drives: A: not mapped, B: a folder that is gone, C: a folder of its
// own (not HOME, which may be missing), D: here.
struct DriveSelector : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    LastChosenDrive = 0;
    ShowMessage(10);
    KeyLabelState = 0x82;
    std::filesystem::create_directory(d.HostPath("gone"));
    dos::MapDrive('B', d.HostPath("gone"));
    std::filesystem::remove(d.HostPath("gone"));
    dos::MapDrive('A', "");
    dos::SetCriticalErrorHandler([] { ++CritErrCount; });
  }
  void TearDown() override {
    dos::MapDrive('B', "");
    dos::SetCriticalErrorHandler(nullptr);
  }
  dos::testing::TempDrive c{'C'};
  dos::testing::TempDrive d{'D'};
};

TEST_F(DriveSelector, FrameAndLettersForFourDrives) {
  EXPECT_THROW(ChooseDrive('C'), headless::ScriptExhausted);
  // Left column 35 - 4 = 31, inner width 16, top row 9.
  EXPECT_EQ(RowText(9, 31, 1), "╭");
  EXPECT_EQ(RowText(9, 48, 1), "╮");
  EXPECT_EQ(RowText(10, 33, 12), "[ ドライブ ]");
  EXPECT_EQ(RowText(12, 37, 8), "A B C D ");
  uint8_t plain = Settings.COLOR_25 & 0xF1;
  for (int column : {37, 39, 43})
    EXPECT_EQ(text_vram.attrs[12 * kColumns + column], plain) << column;
  EXPECT_EQ(text_vram.attrs[12 * kColumns + 41], plain | 0x04);  // C
  EXPECT_EQ(KeyLabelState, 0);  // the labels stay while it is open
}

TEST_F(DriveSelector, LettersMoveOrChooseAsDrvCrSays) {
  Letter('D');
  Key(kScanReturn, 0x0D);
  EXPECT_EQ(ChooseDrive('C'), 'D');
  EXPECT_EQ(KeyLabelState, 0x82);
  EXPECT_EQ(RowText(12, 37, 8), RowText(13, 37, 8));  // the frame is gone
  Letter('D');
  Key(kScanEsc, 0x1B);
  EXPECT_EQ(ChooseDrive('C'), 0);

  Settings.DRV_CR = 0;
  Letter('C');
  EXPECT_EQ(ChooseDrive('D'), 'C');
  EXPECT_EQ(headless::ScriptLeft(), 0u);
}

TEST_F(DriveSelector, ArrowsStopAtTheEnds) {
  Key(kScanLeft);   // beep: at A
  Key(kScanRight);  // B
  Key(kScanRight);  // C
  Key(kScanRight);  // D
  Key(kScanRight);  // beep: at the last
  Key(kScanX, 'x');  // beep: no such drive
  Key(kScanReturn, 0x0D);
  EXPECT_EQ(ChooseDrive('A'), 'D');
  EXPECT_EQ(headless::Beeps(), 3);
}

TEST_F(DriveSelector, ADriveThatIsNotReadyKeepsTheSelectorOpen) {
  for (char letter : {'A', 'B'}) {
    SetUp();
    Letter(letter);
    Key(kScanReturn, 0x0D);
    EXPECT_THROW(ChooseDrive('C'), headless::ScriptExhausted) << letter;
    EXPECT_EQ(LastMessage, 3);
    EXPECT_EQ(RowText(3, 5, 34), "ドライブの準備がまだみたいだネ！？");
    EXPECT_EQ(headless::Beeps(), 1);
    EXPECT_EQ(RowText(10, 33, 12), "[ ドライブ ]");
    // The next key brings the message row back; the choice goes on.
    SetUp();
    Letter(letter);
    Key(kScanReturn, 0x0D);
    Letter('D');
    Key(kScanReturn, 0x0D);
    EXPECT_EQ(ChooseDrive('C'), 'D');
    EXPECT_EQ(LastMessage, 10);
  }
}

TEST_F(DriveSelector, DrvSvStartsOnTheDriveConfirmedLast) {
  Settings.DRV_SV = 1;
  Letter('D');
  Key(kScanReturn, 0x0D);
  EXPECT_EQ(ChooseDrive('C'), 'D');
  Key(kScanReturn, 0x0D);
  EXPECT_EQ(ChooseDrive('C'), 'D');
  Key(kScanLeft);
  Key(kScanEsc, 0x1B);
  EXPECT_EQ(ChooseDrive('C'), 0);  // cancelled: remembered as it was
  EXPECT_EQ(LastChosenDrive, 'D');
  Settings.DRV_SV = 0;
  Key(kScanReturn, 0x0D);
  EXPECT_EQ(ChooseDrive('C'), 'C');
}

}  // namespace
}  // namespace zav
