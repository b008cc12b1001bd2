#include "platform/pc98/headless.h"

#include <gtest/gtest.h>

#include "platform/pc98/backend.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/terminal_handover.h"

namespace pc98 {
namespace {

TEST(Headless, ScriptedKeysArriveOnlyWhenTheProgramWaits) {
  headless::Start();
  headless::PushKey(KeyWord(kScanUp, 0));
  EXPECT_FALSE(KeyWaiting());
  DiscardTypeAhead();
  EXPECT_EQ(ReadKeyWord(), KeyWord(kScanUp, 0));
  EXPECT_THROW(ReadKeyWord(), headless::ScriptExhausted);
}

TEST(Headless, TypeAheadIsDiscarded) {
  headless::Start();
  headless::TypeAhead(KeyWord(kScanQ, 'q'));
  EXPECT_TRUE(KeyWaiting());
  DiscardTypeAhead();
  EXPECT_FALSE(KeyWaiting());
}

TEST(Headless, TextArrivesAsShiftJisKeyWords) {
  headless::Start();
  headless::PushText("aZ漢ｱ\\");
  EXPECT_EQ(ReadKeyWord(), KeyWord(kScanA, 'a'));
  EXPECT_FALSE(ShiftHeld());
  EXPECT_EQ(ReadKeyWord(), KeyWord(kScanZ, 'Z'));
  EXPECT_TRUE(ShiftHeld());
  EXPECT_EQ(ReadKeyWord(), KeyWord(0x00, 0x8A));
  EXPECT_EQ(ReadKeyWord(), KeyWord(0x00, 0xBF));
  EXPECT_EQ(ReadKeyWord(), KeyWord(0x00, 0xB1));
  EXPECT_EQ(ReadKeyWord(), KeyWord(kScanYen, '\\'));
}

TEST(Headless, UnrepresentableCharacterBeepsAndIsDropped) {
  headless::Start();
  headless::PushText("a😀b");
  EXPECT_EQ(ReadKeyWord() & 0xFF, 'a');
  EXPECT_EQ(ReadKeyWord() & 0xFF, 'b');
  EXPECT_EQ(headless::Beeps(), 1);
}

TEST(Headless, HandingTheTerminalToAChildAndBack) {
  headless::Start();
  GiveTerminalToChild();
  EXPECT_TRUE(headless::ChildOwnsTerminal());
  headless::TypeAhead(KeyWord(kScanQ, 'q'));  // typed while the child ran
  TakeTerminalBack();
  EXPECT_FALSE(headless::ChildOwnsTerminal());
  EXPECT_FALSE(KeyWaiting());
  EXPECT_TRUE(CurrentDisplayState().display_is_childs);
}

TEST(Headless, ShiftAloneEndsTheIdleWait) {
  headless::Start();
  headless::PushShift(true);
  WaitForKeyOrShift(false);
  EXPECT_TRUE(ShiftHeld());
  EXPECT_FALSE(KeyWaiting());
  headless::PushKey(KeyWord(kScanF1, 0));
  WaitForKeyOrShift(true);
  EXPECT_TRUE(KeyWaiting());
}

}  // namespace
}  // namespace pc98
