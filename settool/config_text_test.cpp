#include "settool/config_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sjis.h"

namespace {

std::vector<std::string> Texts(std::string_view file) {
  std::vector<std::string> texts;
  for (const ConfigLine& line : SplitConfigText(file)) {
    EXPECT_TRUE(line.converted_whole) << line.text;
    texts.push_back(line.text);
  }
  return texts;
}

using Lines = std::vector<std::string>;

TEST(ConfigText, ReadsLinesAsDosText) {
  const struct {
    std::string file;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // CR LF, and no line end at the end
      {"a\n\n\r\nb\n", {"a", "", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR stays
      {"a\n\x1A"
       "b\n",
       {"a"}},  // Ctrl-Z ends the text
      {"a\x1A", {"a"}},
      {std::string(127, 'x') + "\n", {std::string(127, 'x')}},
      {std::string(300, 'x') + "\r\ny",
       {std::string(127, 'x'), std::string(127, 'x'), std::string(46, 'x'),
        "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(c.file), c.lines) << c.file;
}

TEST(ConfigText, ReadsUtf8AndShiftJisAlike) {
  Lines expected = {sjis::FromUtf8("COLOR_06=シアン下"), "MODE    =5"};
  std::string utf8 = "COLOR_06=シアン下\nMODE    =5\n";
  EXPECT_EQ(Texts(utf8), expected);
  EXPECT_EQ(Texts("\xEF\xBB\xBF" + utf8), expected);  // byte-order mark
  EXPECT_EQ(Texts(sjis::FromUtf8(utf8)), expected);
  // A Shift-JIS file is never converted, even where it is not text.
  EXPECT_EQ(Texts("\x83\x56\xFF\n"), Lines{"\x83\x56\xFF"});
}

TEST(ConfigText, CutsLongUtf8LinesInShiftJisBytes) {
  std::string kana;  // 100 characters: 300 bytes of UTF-8, 200 of Shift-JIS
  for (int i = 0; i < 100; ++i) kana += "ア";
  Lines lines = Texts(kana);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 127u);
  EXPECT_EQ(lines[1].size(), 73u);
  EXPECT_EQ(lines[0] + lines[1], sjis::FromUtf8(kana));
}

TEST(ConfigText, MarksLinesWithCharactersShiftJisCannotHold) {
  std::vector<ConfigLine> lines =
      SplitConfigText("PAGER   =less\nSEL_MK  =\xF0\x9F\x98\x80\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].converted_whole);
  EXPECT_FALSE(lines[1].converted_whole);
  EXPECT_EQ(lines[1].text, "SEL_MK  =?");
}

}  // namespace
