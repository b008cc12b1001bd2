#include "dialogs/header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/frame.h"
#include "console/number_text.h"
#include "console/screen_test_support.h"
#include "dialogs/key_guide.h"
#include "dirbrowser/directory_browser.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav {
namespace {

std::string Repeat(const char* text, int times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

uint8_t Attr(int column, int row) {
  return pc98::text_vram.attrs[row * pc98::kColumns + column];
}

// Q: is not mapped, so its free space reads as 0.
void UsePath(const char* path) { std::strcpy(CurrentPath, path); }

const std::string kTitleRow =
    "  【 ＺＡvＫite 】   Version 5.00                [ Presented by "
    "Vantor.KEMLI ]  ";
const std::string kPathRow = "│  Archive File: Q:¥DOC¥*.*" +
                             std::string(32, ' ') +
                             "Free:" + std::string(13, ' ') + "0│ ";
const std::string kDividerRow = "├─" + Repeat("─", 76) + "┤ ";
const std::string kMessageRow = "│ " + std::string(76, ' ') + "│ ";
const std::string kBottomRow = "└─" + Repeat("─", 76) + "┘ ";

TEST(Header, FullLayout) {
  StartTestScreen();
  UsePath("Q:\\DOC\\*.*");
  MoveTextCursor(0, 12);
  PutText("old text");
  DrawTitleHeader(Full, kDirectoryScheme);
  EXPECT_EQ(pc98::RowText(0), kTitleRow);
  EXPECT_EQ(pc98::RowText(1), kPathRow);
  EXPECT_EQ(pc98::RowText(2), kDividerRow);
  EXPECT_EQ(pc98::RowText(3), kMessageRow);
  EXPECT_EQ(pc98::RowText(4), kBottomRow);
  EXPECT_EQ(pc98::RowText(12, 0, 8), "        ");  // the view is cleared
  EXPECT_EQ(Attr(1, 0), 0xE5);                     // title, reversed
  EXPECT_EQ(Attr(19, 0), 0x85);  // "  Version ", label colour reversed
  EXPECT_EQ(Attr(78, 0), 0x85);
  EXPECT_EQ(Attr(0, 1), 0x81);
  EXPECT_EQ(Attr(3, 1), 0x81);
  EXPECT_EQ(Attr(17, 1), 0xE1);  // the path
  EXPECT_EQ(Attr(77, 1), 0xE1);  // the free bytes
  EXPECT_EQ(Attr(40, 4), 0x81);
}

TEST(Header, ShortAndWithoutFreeLayoutsInTheArchiveScheme) {
  StartTestScreen();
  UsePath("Q:\\DOC\\*.*");
  DrawTitleHeader(Short, kArchiveScheme);
  EXPECT_EQ(pc98::RowText(1), kPathRow);
  EXPECT_EQ(pc98::RowText(2), kBottomRow);
  EXPECT_EQ(pc98::RowText(3), std::string(80, ' '));
  EXPECT_EQ(Attr(19, 0), 0xA5);
  EXPECT_EQ(Attr(0, 2), 0xA1);

  DrawTitleHeader(FullWithoutFree, kArchiveScheme);
  EXPECT_EQ(pc98::RowText(1),
            "│  Archive File: Q:¥DOC¥*.*" + std::string(51, ' ') + "│ ");
  EXPECT_EQ(pc98::RowText(4), kBottomRow);
}

TEST(Header, PathShowsItsLast40Bytes) {
  StartTestScreen();
  std::string dirs(36, 'D');
  UsePath(("Q:\\" + dirs + "\\").c_str());  // 40 bytes
  DrawTitleHeader(Full, kDirectoryScheme);
  EXPECT_EQ(pc98::RowText(1, 17, 41), "Q:¥" + dirs + "¥ ");
  UsePath(("Q:\\X" + dirs + "\\").c_str());  // 41 bytes
  DrawTitleHeader(Full, kDirectoryScheme);
  EXPECT_EQ(pc98::RowText(1, 17, 41), ":¥X" + dirs + "¥ ");
  // A cut through a double-byte character shows a blank for its half.
  UsePath(("Q:\\"_sj + std::string("漢"_sj) + std::string(39, 'E')).c_str());
  DrawTitleHeader(Full, kDirectoryScheme);
  EXPECT_EQ(pc98::RowText(1, 17, 41), " " + std::string(39, 'E') + " ");
}

TEST(Header, LowerCaseDisplayLeavesThePathAlone) {
  StartTestScreen();
  Settings.CRT_KO = 1;
  UsePath("Q:\\DOC\\*.*");
  DrawTitleHeader(Full, kDirectoryScheme);
  EXPECT_EQ(pc98::RowText(1, 17, 10), "q:¥doc¥*.*");
  EXPECT_STREQ(CurrentPath, "Q:\\DOC\\*.*");
}

TEST(Header, RefreshErasesALongerPath) {
  StartTestScreen();
  UsePath("Q:\\A_LONG_DIRECTORY\\*.*");
  DrawTitleHeader(Full, kDirectoryScheme);
  UsePath("Q:\\*.*");
  RefreshPathAndFree();
  EXPECT_EQ(pc98::RowText(1), "│  Archive File: Q:¥*.*" + std::string(36, ' ') +
                                  "Free:" + std::string(13, ' ') + "0│ ");
}

TEST(Header, NumbersWithCommas) {
  struct Case {
    uint32_t value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
        Case{12345, "12,345"}, Case{123456, "123,456"},
        Case{1234567, "1,234,567"}, Case{4294967295u, "4,294,967,295"}}) {
    EXPECT_EQ(FormatWithCommas(c.value), static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(NumberText, c.text);
  }
}

TEST(StatusRow, MarkTotalsAndTheBareLine) {
  StartTestScreen();
  UsePath("Q:\\*.*");
  DrawTitleHeader(Full, kDirectoryScheme);
  DrawStatusRow(12, 1234567, 0, Settings.COLOR_01);
  EXPECT_EQ(pc98::RowText(4, 2, 42),
            " ﾏｰｸ :   12 Files   1,234,567 Bytes ──────");
  EXPECT_EQ(Attr(2, 4), 0xC1);
  EXPECT_EQ(Attr(37, 4), 0xC1);
  EXPECT_EQ(Attr(38, 4), 0x81);
  DrawStatusRow(3, 5000, 1234, Settings.COLOR_03);
  EXPECT_EQ(pc98::RowText(4, 2, 52),
            " ﾏｰｸ :    3 Files       5,000 (P:1,234) Bytes ──────");
  EXPECT_EQ(Attr(47, 4), 0xC1);
  EXPECT_EQ(Attr(48, 4), 0xA1);
  DrawStatusRow(0, 0, 0, Settings.COLOR_01);
  EXPECT_EQ(pc98::RowText(4), kBottomRow);
  EXPECT_EQ(Attr(62, 4), 0x81);
}

TEST(Header, TextsKeepTheirColumns) {
  EXPECT_EQ(std::strlen(" 【 ＺＡvＫite "_sj), 15u);
  EXPECT_EQ(std::strlen(" ﾏｰｸ :"_sj), 6u);
  for (int set = 1; set <= kKeyGuideSets; ++set)
    for (const char* label : KeyGuide(set).labels)
      EXPECT_EQ(std::strlen(label), 6u) << set << " " << label;
}

// The terminal columns a row's text takes on a terminal that draws the
// East Asian ambiguous characters two columns wide: ASCII, the yen sign,
// half-width katakana and a glyph of the line-drawing set (ESC ( 0 ...
// ESC ( B) one column, every other character two.
int WideTerminalColumns(const std::string& text) {
  int columns = 0;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "\x1b(0") == 0) {
      size_t end = text.find("\x1b(B", i);
      EXPECT_EQ(end, i + 4) << "one character of the line-drawing set";
      columns += 1;
      i = end + 3;
      continue;
    }
    unsigned char b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k)
      c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    bool narrow = c < 0x80 || c == U'¥' || (c >= 0xFF61 && c <= 0xFF9F);
    columns += narrow ? 1 : 2;
    i += length;
  }
  return columns;
}

// The header, a pop-up frame, Greek text and the key labels, as a terminal
// set to draw ambiguous characters wide (xterm -cjk_width, VTE's
// ambiguous-width: wide) shows them: every row keeps its 80 columns, the
// frame's right edge stays at column 78, and no one-column line is sent as
// a character that terminal would draw two columns wide.
TEST(Header, FramesKeepTheirColumnsOnAWideAmbiguousTerminal) {
  StartTestScreen();
  UsePath("Q:\\DOC\\*.*");
  DrawTitleHeader(Full, kDirectoryScheme);
  ShowKeyGuide(1);
  FrameStyle = 0;
  DrawFrame(FrameBox{20, 9, 30, 2}, 0xA1);
  MoveTextCursor(22, 10);
  PutText("αβγ ※ ○"_sj);
  for (pc98::AmbiguousWidths widths :
       {pc98::AmbiguousWidths{true, true}, pc98::AmbiguousWidths{false, true}}) {
    pc98::SetAmbiguousWidths(widths);
    for (int row = 0; row < 25; ++row) {
      std::string text = pc98::RowText(row);
      if (!widths.lines) {
        // Lines narrow: the usual glyphs; only the others lose their blank.
        EXPECT_EQ(text.find("\x1b(0"), std::string::npos) << row;
        continue;
      }
      EXPECT_EQ(WideTerminalColumns(text), 80) << row << ": " << text;
      EXPECT_EQ(text.find("─"), std::string::npos) << row;
    }
    EXPECT_EQ(pc98::RowText(10, 22, 12), "αβγ ※ ○") << widths.lines;
  }
  pc98::SetAmbiguousWidths({true, true});
  EXPECT_EQ(pc98::RowText(1, 0, 2), "│");       // a NEC glyph, alone
  EXPECT_EQ(pc98::RowText(9, 20, 1), "\x1b(0l\x1b(B");  // rounded: square
  EXPECT_EQ(pc98::RowText(2).substr(0, 17), "├\x1b(0q\x1b(B\x1b(0q\x1b(B");
  pc98::SetAmbiguousWidths({});
  EXPECT_EQ(pc98::RowText(1, 0, 2), "│ ");  // narrow: the second column blank
  EXPECT_EQ(pc98::RowText(10, 22, 6), "α β γ ");
}

}  // namespace
}  // namespace zav
