#include "console/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_test_support.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using namespace pc98;

std::string Entry(int n) {
  char buffer[kHistoryTextLimit] = "unchanged";
  return HistoryGet(n, buffer) ? buffer : "none";
}

TEST(History, NewestFirst) {
  HistoryClear();
  EXPECT_EQ(Entry(1), "none");
  HistoryAdd("first");
  HistoryAdd("");  // ignored
  HistoryAdd("second");
  EXPECT_EQ(Entry(0), "none");
  EXPECT_EQ(Entry(1), "second");
  EXPECT_EQ(Entry(2), "first");
  EXPECT_EQ(Entry(3), "none");
  char buffer[kHistoryTextLimit] = "unchanged";
  EXPECT_FALSE(HistoryGet(3, buffer));
  EXPECT_STREQ(buffer, "unchanged");
}

TEST(History, OldestEntriesFallOffTheEnd) {
  HistoryClear();
  // Six entries of 100 bytes need 606 bytes; the list holds 512.
  for (char c = 'a'; c <= 'f'; ++c) HistoryAdd(std::string(100, c).c_str());
  EXPECT_EQ(Entry(1), std::string(100, 'f'));
  EXPECT_EQ(Entry(5), std::string(100, 'b'));
  // "a" is cut: 505 bytes are taken, its NUL would be byte 606.
  EXPECT_EQ(Entry(6), "none");
  HistoryAdd(std::string(kHistoryTextLimit, 'x').c_str());  // too long
  EXPECT_EQ(Entry(1), std::string(100, 'f'));
}

// Runs InputWithHistory on the buffer with the keys pushed before.
int Input(char* buffer, int max) {
  MoveTextCursor(10, 12);
  return InputWithHistory(buffer, max);
}

void Up() { headless::PushKey(KeyWord(kScanUp, 0)); }
void Down() { headless::PushKey(KeyWord(kScanDown, 0)); }
void Return() { headless::PushKey(KeyWord(kScanReturn, 0x0D)); }

TEST(InputWithHistory, RecallsAndStoresEntries) {
  StartTestScreen();
  char buffer[kHistoryTextLimit] = "";
  Up();    // empty history: beep
  Down();  // at index 0: beep
  headless::PushText("abc");
  Return();
  EXPECT_EQ(Input(buffer, 12), 0);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(headless::Beeps(), 2);

  buffer[0] = '\0';
  Up();
  Return();  // the same text again is stored once
  EXPECT_EQ(Input(buffer, 12), 0);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(Entry(2), "none");

  buffer[0] = '\0';
  Return();  // an empty text stores nothing
  Input(buffer, 12);
  EXPECT_EQ(Entry(1), "abc");

  HistoryAdd("newer");
  Up();
  Up();
  Down();  // back to "newer"
  Down();  // back at index 0: an empty line, whatever was typed before
  Return();
  std::strcpy(buffer, "typed");
  EXPECT_EQ(Input(buffer, 12), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Entry(1), "newer");

  headless::PushKey(KeyWord(kScanEsc, 0x1B));
  EXPECT_EQ(Input(buffer, 12), 0x1B);
}

TEST(InputWithHistory, LongEntryIsCutWithoutHalfAKanji) {
  StartTestScreen();
  HistoryAdd("ABCDEFGHIJK漢字"_sj);
  char buffer[kHistoryTextLimit] = "";
  Up();
  Return();
  Input(buffer, 12);
  EXPECT_STREQ(buffer, "ABCDEFGHIJK");
  EXPECT_EQ(RowText(12, 10, 13), "ABCDEFGHIJK  ");
}

}  // namespace
}  // namespace zav
