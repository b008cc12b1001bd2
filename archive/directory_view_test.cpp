#include "archive/directory_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_list.h"
#include "archive/archive_test_support.h"
#include "archive/list_file.h"
#include "console/screen_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "startup/environment.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace testing;
using pc98::RowText;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
// Rows of the page, whole or their first `columns` columns.
std::vector<std::string> Rows(int from, int to, int columns = 80) {
  std::vector<std::string> rows;
  for (int row = from; row <= to; ++row)
    rows.push_back(Trimmed(RowText(row, 0, columns)));
  return rows;
}
uint8_t AttributeAt(int column, int row) {
  return pc98::text_vram.attrs[row * pc98::kColumns + column];
}

struct DirectoryViewTest : ::testing::Test {
  void SetUp() override { StartTestScreen(); }
  void TearDown() override { ReleaseArchiveBlock(); }
};

const std::vector<TestMember> kDocTree = {
    {"A.TXT", 100, 50}, {"DOC/B.TXT", 2000, 970}, {"DOC/C.TXT"},
    {"DOC/SUB/D.TXT", 123456789, 99999999}};

TEST_F(DirectoryViewTest, TheTreeOfAPage) {
  UseMembers(kDocTree);
  ArchiveList[1].flags |= kMemberMarked;
  ArchiveList[2].flags |= kMemberCursor;
  EXPECT_EQ(DrawArchivePage(0), 4u);
  // Member lines: tee or corner, the mark column (unmarked: the half-width
  // line), the name to column 46, the sizes in 47-54 and 55-62, the stamp.
  EXPECT_EQ(Rows(7, 12),
            (std::vector<std::string>{
                "    ├──A.TXT                                        100      "
                "80 95-05-01 12:34",
                "    └─<DOC>",
                "        ├─>B.TXT                                   2000    "
                "1000 95-05-01 12:34<",
                "        ├──C.TXT                                      0      "
                "30 95-05-01 12:34",
                "        └─<SUB>",
                "            └──D.TXT                            120563K  "
                "97656K 95-05-01 12:34",
            }));
  EXPECT_EQ(RowText(9, 47, 16), "    2000    1000");
  // Colours: lines and names, directory names, marks, the cursor line.
  EXPECT_EQ(AttributeAt(4, 7), Settings.COLOR_20);
  EXPECT_EQ(AttributeAt(7, 8), Settings.COLOR_19);
  EXPECT_EQ(AttributeAt(10, 9), Settings.COLOR_18);
  EXPECT_EQ(AttributeAt(78, 9), Settings.COLOR_18);
  EXPECT_EQ(AttributeAt(11, 9), Settings.COLOR_20);
  EXPECT_EQ(AttributeAt(11, 10), Settings.COLOR_21);
  EXPECT_EQ(CursorRow, 10);
  // The rest of the content area is cleared.
  EXPECT_EQ(Rows(13, 23), std::vector<std::string>(11, ""));
}

TEST_F(DirectoryViewTest, APageStartingInsideADirectoryDrawsItsLineFirst) {
  UseMembers(kDocTree);
  EXPECT_EQ(DrawArchivePage(2), 2u);
  EXPECT_EQ(Trimmed(RowText(7)), "    └─<DOC>");
  EXPECT_EQ(RowText(8, 0, 16), "        ├──C.TXT");
  EXPECT_EQ(Trimmed(RowText(9)), "        └─<SUB>");
  EXPECT_EQ(RowText(10, 0, 20), "            └──D.TXT");
}

TEST_F(DirectoryViewTest, APageOfSixteenLinesMayEndOnADirectoryLine) {
  std::vector<TestMember> members;
  for (int i = 0; i < 15; ++i) members.push_back({"F" + std::to_string(i + 10)});
  members.push_back({"DIR/X"});
  UseMembers(members);
  EXPECT_EQ(DrawArchivePage(0), 15u);
  EXPECT_EQ(RowText(21, 0, 10), "    ├──F24");
  EXPECT_EQ(Trimmed(RowText(22)), "    └─<DIR>");
  EXPECT_EQ(Trimmed(RowText(23)), "");
  // The member under it heads the next page, after its directory's line.
  EXPECT_EQ(DrawArchivePage(15), 1u);
  EXPECT_EQ(RowText(8, 0, 12), "        └──X");
}

TEST_F(DirectoryViewTest, OrdersThatSplitADirectoryDrawItsLineAgain) {
  // Directory names compare whole: two of 15 bytes that share 13 are two.
  UseMembers({{"DOC/A"}, {"B"}, {"DOC/C"}, {"LONGDIRECTORY_1/E"},
              {"LONGDIRECTORY_2/F"}});
  EXPECT_EQ(DrawArchivePage(0), 5u);
  EXPECT_EQ(Rows(7, 15, 24), (std::vector<std::string>{
                             "    ├─<DOC>", "    │   └──A", "    ├──B",
                             "    ├─<DOC>", "    │   └──C",
                             "    ├─<LONGDIRECTORY_1>", "    │   └──E",
                             "    └─<LONGDIRECTORY_2>", "        └──F"}));
}

TEST_F(DirectoryViewTest, LowerCaseNamesAndComments) {
  UseMembers({{"DOC/README.TXT", 1, 1, 30, "  0.0% 95-05-01 12:34", "first"},
              {"DOC/" + std::string(50, 'L') + ".TXT", 1, 1, 30,
               "  0.0% 95-05-01 12:34", "a comment of thirty-two bytes..."}});
  Settings.CRT_KO = 1;
  Settings.PK_DISP = 1;
  DrawArchivePage(0);
  EXPECT_EQ(Trimmed(RowText(7)), "    └─<DOC>");  // directories as stored
  EXPECT_EQ(RowText(8, 0, 46), "        ├──readme.txt" + std::string(25, ' '));
  EXPECT_EQ(Trimmed(RowText(8, 46, 32)), "first");
  // The name is cut at column 45; the comment fills 46-77.
  EXPECT_EQ(RowText(9, 11, 35), std::string(35, 'l'));
  EXPECT_EQ(RowText(9, 46, 32), "a comment of thirty-two bytes...");
}

TEST_F(DirectoryViewTest, YearsFrom2000ShowTwoDigits) {
  // Stored as the stamp text sorts (':1' for 2001), shown as 01.
  UseMembers({{"NEW", 1, 1, 30, "100.0% :1-02-03 04:05"}});
  DrawArchivePage(0);
  EXPECT_EQ(RowText(7, 63, 15), " 01-02-03 04:05");
  EXPECT_STREQ(ArchiveList[0].infoText, "100.0% :1-02-03 04:05");
}

TEST(SeparatorHelpers, NthSeparatorAndSameDirectoryFollows) {
  EXPECT_EQ(NthSeparator("DOC/SUB/D.TXT", 0), 0);
  EXPECT_EQ(NthSeparator("DOC/SUB/D.TXT", 1), 4);
  EXPECT_EQ(NthSeparator("DOC/SUB/D.TXT", 2), 8);
  EXPECT_EQ(NthSeparator("DOC/SUB/D.TXT", 3), 0);
  EXPECT_EQ(NthSeparator("A.TXT", 1), 0);
  struct Case {
    const char* path;
    const char* next;
    bool follows;
  };
  const Case cases[] = {
      {"A.TXT", "", false},          {"A.TXT", "DOC/B.TXT", true},
      {"DOC/B.TXT", "DOC/C", true},  {"DOC/B.TXT", "DOC/SUB/D", true},
      {"DOC/SUB/D", "DOC/E", false}, {"DOC/B.TXT", "DOCS/C", false},
      {"DOC/B.TXT", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameDirectoryFollows(c.path, c.next), c.follows)
        << c.path << " " << c.next;
}

struct ListFileTest : DirectoryViewTest {
  void SetUp() override {
    DirectoryViewTest::SetUp();
    SetWorkDir("T:\\");
    std::strcpy(CurrentPath, "T:\\ARC.LZH");
    DirPartLength = 3;
  }
  std::string ListFile() { return drive.ReadFile("LZH_TREE.ZAV"); }
  dos::testing::TempDrive drive{'T'};
};

// The NEC box-drawing characters of the file, as Shift-JIS bytes.
const std::string kTee = "\x86\xBE", kCorner = "\x86\xB6",
                  kLine = "\x86\xA2";

std::string Record(const std::string& text) {
  return "  " + text + std::string(77 - text.size(), ' ') + "\n";
}

TEST_F(ListFileTest, TitleLineAndEightyByteRecords) {
  UseMembers({{"DOC/A.TXT", 123456789, 1000, 40},
              {"DOC/B.TXT", 1234567890, 5, 40}});
  WriteListFile();
  const std::string name = "《ARC.LZH》  "_sj;
  const std::string title = name + std::string(46 - name.size(), ' ') +
                            "  Original  Packed Date     Time \r\n";
  // The original size has 9 places (more digits show in kilobytes).
  const std::string expected =
      title + Record(kCorner + "<DOC>") +
      Record("    " + kTee + kLine + "A.TXT" + std::string(32, ' ') +
             "123456789    1040 95-05-01 12:34") +
      Record("    " + kCorner + kLine + "B.TXT" + std::string(32, ' ') +
             " 1205632K      45 95-05-01 12:34");
  EXPECT_EQ(ListFile(), expected);
  EXPECT_FALSE(ListToFile);
  EXPECT_EQ(Trimmed(RowText(7)), "");  // nothing went to the screen

  // Comments; the file replaced; a record cut between the two bytes of a
  // character keeps neither.
  UseMembers({{std::string(35, 'N') + "\x95\x5C.TXT", 1, 1, 30,
               "  0.0% 95-05-01 12:34", "comment"},
              {std::string(72, 'M') + "\x95\x5C"}});
  Settings.PK_DISP = 1;
  WriteListFile();
  EXPECT_EQ(ListFile(),
            name + std::string(46 - name.size(), ' ') + "Comment\r\n" +
                Record(kTee + kLine + std::string(35, 'N') +
                       "\x95\x5C.TXT comment ") +
                Record(kCorner + kLine + std::string(72, 'M')));
}

}  // namespace
}  // namespace zav
