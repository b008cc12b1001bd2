#include "settool/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sjis.h"

namespace {

TEST(VisibleText, ShowsControlBytesAsCaretLetters) {
  EXPECT_EQ(VisibleText("a\x1B[2Jb"), "a^[[2Jb");
  EXPECT_EQ(VisibleText(std::string("\0\r\x7F", 3)), "^@^M^?");
  EXPECT_EQ(VisibleText("a\tb"), "a\tb");
  std::string kanji = "ケ反ｶ"_sj;  // trail bytes 50h and BDh stay
  EXPECT_EQ(VisibleText(kanji), kanji);
}

}  // namespace
