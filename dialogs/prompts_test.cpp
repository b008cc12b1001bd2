#include "dialogs/prompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_test_support.h"
#include "dialogs/any_key_popup.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using namespace pc98;

void Return() { headless::PushKey(KeyWord(kScanReturn, 0x0D)); }

TEST(Prompts, AnswersAreUpperCasedExceptCommentsAndCommandLines) {
  struct Case {
    const char* title;
    int length;
    const char* typed;
    const char* answer;
  };
  const Case cases[] = {
      {"[ ﾃﾞｨﾚｸﾄﾘ名 ]", 12, "newdir", "NEWDIR"},
      {"[ ﾃﾞｨﾚｸﾄﾘ名 ]", 12, "a漢b", "A漢B"},
      {"[ コメント ]", 32, "Mixed Case comment", "Mixed Case comment"},
      {"[ 書 庫 名 ]", 60, "docs.lzh", "DOCS.LZH"},
      {"[ 実行ｺﾏﾝﾄﾞ ]", 60, "less readme.txt", "less readme.txt"},
      {"[ 実行ｺﾏﾝﾄﾞ ]", 64, "mag pic.mag", "mag pic.mag"},
  };
  for (const Case& c : cases) {
    StartTestScreen();
    InputBuffer[0] = '\0';
    headless::PushText(c.typed);
    Return();
    EXPECT_EQ(PromptInput(sjis::FromUtf8(c.title).c_str(), c.length), 0);
    EXPECT_STREQ(InputBuffer, sjis::FromUtf8(c.answer).c_str());
  }
}

TEST(Prompts, DefaultIsCutToTheField) {
  StartTestScreen();
  std::strcpy(InputBuffer, "ABCDEFGHIJKLMNOPQRST");
  Return();
  EXPECT_EQ(PromptInput("[ 検索ﾌｧｲﾙ名 ]"_sj, 12), 0);
  EXPECT_STREQ(InputBuffer, "ABCDEFGHIJKL");
}

TEST(Prompts, FrameSitsOverTheFieldAndCloses) {
  StartTestScreen();
  std::string before = RowText(11);
  std::strcpy(InputBuffer, "DEFAULT");
  EXPECT_THROW(PromptInput("[ 検索ﾌｧｲﾙ名 ]"_sj, 12), headless::ScriptExhausted);
  // Column 36 - 12 / 2 = 30, inner width 18.
  EXPECT_EQ(RowText(9, 30, 20), "╭──────────────────╮");
  EXPECT_EQ(RowText(10, 30, 20), "│ [ 検索ﾌｧｲﾙ名 ]   │");
  EXPECT_EQ(RowText(11, 30, 20), "│   DEFAULT        │");
  RestoreFrame();
  EXPECT_EQ(RowText(11), before);
}

TEST(Prompts, EscapeAndTheRequiredVariant) {
  StartTestScreen();
  InputBuffer[0] = '\0';
  headless::PushText("abc");
  headless::PushKey(KeyWord(kScanEsc, 0x1B));
  EXPECT_EQ(PromptInput("[ 書 庫 名 ]"_sj, 60), 0x1B);
  EXPECT_STREQ(InputBuffer, "ABC");  // the text stays in the buffer

  InputBuffer[0] = '\0';
  Return();
  EXPECT_EQ(PromptInput("[ 書 庫 名 ]"_sj, 60), 0);
  InputBuffer[0] = '\0';
  Return();
  EXPECT_EQ(PromptInputRequired("[ 実行ｺﾏﾝﾄﾞ ]"_sj, 60), 0x1B);
  headless::PushText("dir");
  Return();
  EXPECT_EQ(PromptInputRequired("[ 実行ｺﾏﾝﾄﾞ ]"_sj, 60), 0);
  EXPECT_STREQ(InputBuffer, "dir");
}

TEST(AnyKeyPopup, RingsWaitsForOneKeyAndCloses) {
  StartTestScreen();
  std::string before = RowText(12);
  EXPECT_THROW(WaitAnyKeyPopup(), headless::ScriptExhausted);
  EXPECT_EQ(headless::Bells(), 1);
  EXPECT_EQ(RowText(12, 28, 26), "《 好きなキーを押してネ 》");
  RestoreFrame();
  headless::PushKey(KeyWord(kScanQ, 'q'));
  headless::PushKey(KeyWord(kScanW, 'w'));
  WaitAnyKeyPopup();
  EXPECT_EQ(RowText(12), before);
  EXPECT_EQ(headless::ScriptLeft(), 1u);  // one key consumed
}

}  // namespace
}  // namespace zav
