#include "dirbrowser/name_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sjis.h"

namespace zav {
namespace {

// ヂ is 83h 61h ('a' as second byte), 表 is 95h 5Ch ('\' as second byte).

TEST(NameText, UpperCaseCountWildLeavesSecondBytesAlone) {
  struct Case {
    std::string text, upper;
    int wildcards;
  };
  const Case cases[] = {
      {"a:\\doc\\*.txt", "A:\\DOC\\*.TXT", 1},
      {"???.*", "???.*", 4},
      {sjis::FromUtf8("ヂ表?.lzh"), sjis::FromUtf8("ヂ表?.LZH"), 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(UpperCaseCountWild(text.data()), c.wildcards) << c.text;
    EXPECT_EQ(text, c.upper);
  }
  std::string name = sjis::FromUtf8("ヂREADME.TXT");
  LowerCaseName(name.data());
  EXPECT_EQ(name, sjis::FromUtf8("ヂreadme.txt"));
}

TEST(NameText, FindCharCountsBytesAndSkipsSecondBytes) {
  const std::string path = sjis::FromUtf8("A:\\表\\表.TXT");
  EXPECT_EQ(FindFirstChar(path.c_str(), '\\'), 3);
  EXPECT_EQ(FindLastChar(path.c_str(), '\\'), 6);
  EXPECT_EQ(FindFirstChar(path.c_str(), '.'), 9);
  EXPECT_EQ(FindLastChar(path.c_str(), '.'), 9);
  EXPECT_EQ(FindFirstChar("ABC", '.'), 0);
  EXPECT_EQ(FindLastChar("", '\\'), 0);
  EXPECT_EQ(FindLastChar("\x95", '\\'), 0);  // a lead byte alone at the end
}

TEST(NameText, LzhExtensionIsTheFirstDotFollowedByLzh) {
  EXPECT_TRUE(HasLzhExtension("ARC.LZH"));
  EXPECT_TRUE(HasLzhExtension("ARC.LZHX"));  // what follows is not examined
  EXPECT_FALSE(HasLzhExtension("ARC.LZ"));
  EXPECT_FALSE(HasLzhExtension("LZH"));
  EXPECT_FALSE(HasLzhExtension("ARC.lzh"));
  EXPECT_FALSE(HasLzhExtension("A.B.LZH"));
  EXPECT_TRUE(HasLzhExtension(sjis::FromUtf8("表.LZH").c_str()));
}

}  // namespace
}  // namespace zav
