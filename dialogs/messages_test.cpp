#include "dialogs/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_test_support.h"
#include "platform/msdos/system.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav {
namespace {

uint8_t Attr(int column) { return pc98::text_vram.attrs[3 * 80 + column]; }

TEST(Messages, OperationMessagesNameTheirObject) {
  struct Case {
    int number;
    const char* operation;
    uint8_t attribute;
  };
  const Case cases[] = {{13, " 凍 結", 0xA5}, {14, " 複 写", 0xC5},
                        {15, " 削 除", 0x65}, {16, " 解 凍", 0xC5},
                        {17, " 生 成", 0xE5}, {18, " 移 動", 0xE5}};
  StartTestScreen();
  MessageObject = "ﾏｰｸ ﾌｧｲﾙ"_sj;
  for (const Case& c : cases) {
    ShowMessage(c.number);
    EXPECT_EQ(LastMessage, c.number);
    EXPECT_EQ(pc98::RowText(3, 0, 50),
              std::string("     ") + c.operation +
                  " 処 理      ﾏｰｸ ﾌｧｲﾙ が対象で～～す｡   ");
    EXPECT_EQ(Attr(5), c.attribute);
    EXPECT_EQ(Attr(17), c.attribute);  // the end of " 処 理 "
    EXPECT_EQ(Attr(18), 0xE1);         // the five blank columns
    EXPECT_EQ(Attr(23), 0xE1);         // the object
  }
}

// A long member name (a host name far beyond 8.3) is cut so that the
// message stays on row 3 and inside its frame, never wrapping onto row 4.
TEST(Messages, ALongObjectIsCutInsideTheRow) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const std::string sixty(60, 'n');
  const Case cases[] = {
      {sixty, std::string(36, 'n') + "..."},
      {"a" + std::string(30, 'x') + "日本語のとても長い名前.txt",
       "a" + std::string(30, 'x') + "日本..."},  // no half kanji at the cut
      {std::string(39, 'y'), std::string(39, 'y')},  // just fits: whole
  };
  for (const Case& c : cases) {
    StartTestScreen();
    std::string name = sjis::FromUtf8(c.name);
    MessageObject = name.c_str();
    ShowMessage(15);
    size_t cells = sjis::FromUtf8(c.shown).size() + 16;  // and the tail
    EXPECT_EQ(pc98::RowText(3, 23, 57),
              c.shown + " が対象で～～す｡" + std::string(57 - cells, ' '));
    EXPECT_EQ(pc98::RowText(4), std::string(80, ' '));
  }
  MessageObject = "";
}

TEST(Messages, EachMessageErasesThePreviousOne) {
  StartTestScreen();
  ShowMessage(22);
  ShowMessage(3);
  EXPECT_EQ(pc98::RowText(3, 0, 78),
            "     ドライブの準備がまだみたいだネ！？" + std::string(39, ' '));
  EXPECT_EQ(Attr(5), 0x41);
  ShowMessage(6);  // a number without a text: the row is only cleared
  EXPECT_EQ(pc98::RowText(3), std::string(80, ' '));
  EXPECT_EQ(LastMessage, 6);
}

TEST(Messages, FarewellEndsWithAFaceFromTheClock) {
  StartTestScreen();
  const std::string farewell = "  また、あなたに　逢 え る よ ネ  ";
  for (;;) {
    dos::Time before = dos::GetTime();
    ShowMessage(0);
    dos::Time after = dos::GetTime();
    if (before.minute != after.minute || before.second != after.second)
      continue;  // the clock moved on while the face was picked
    const char* face = Face((before.minute * 256 + before.second) % kFaces);
    int end = 5 + static_cast<int>(std::strlen(MessageTable(0).text) +
                                   std::strlen(face));
    EXPECT_EQ(pc98::RowText(3, 0, end + 1),
              "     " + farewell + sjis::ToUtf8(face) + " ");
    EXPECT_EQ(Attr(end - 1), 0xE1);
    break;
  }
}

TEST(Messages, FacesAreTheSevenOfTheTable) {
  const char* faces[kFaces] = {"(*_*)",        "(^_^;",      "(^_^)",
                               "(^_^)／",      "(^_^)／~~~", "＼(^_^)／",
                               "ｖ（＾_＾）ｖ"};
  for (int i = 0; i < kFaces; ++i) EXPECT_EQ(sjis::ToUtf8(Face(i)), faces[i]);
}

}  // namespace
}  // namespace zav
