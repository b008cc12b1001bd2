#include "archive/archive_comments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_test_support.h"
#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dirbrowser/file_list.h"
#include "outside/work_files.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/sjis.h"
#include "startup/environment.h"

namespace zav {
namespace {

using namespace zav::testing;
using dos::testing::ScriptedChildren;
using dos::testing::StartedChild;
using Argv = std::vector<std::string>;
using Comments = std::vector<std::string>;

// A line as the comment list holds it: the path padded to 80 bytes.
std::string Line(const std::string& path, const std::string& comment) {
  std::string line = path;
  if (line.size() < 80) line.resize(80, ' ');
  return line + comment + "\r\n";
}

// The members every case reads its lines against, in this order.
std::vector<TestMember> SevenMembers() {
  return {{"A.TXT"},   {"DOC/README.TXT"}, {"README.TXT"},  {"MY DIR/B.TXT"},
          {"TWICE.C"}, {"TWICE.C"},        {"_FILES_A.ZAV"}};
}

struct ArchiveCommentsTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetWorkFilesState();
    drive.MakeFolder("WORK");
    SetWorkDir("T:\\WORK");
    std::strcpy(CurrentPath, "T:\\ARC.LZH");
    DirPartLength = 3;
    UseMembers(SevenMembers());
  }
  void TearDown() override {
    ReleaseArchiveBlock();
    LeaveRunWorkDir();
  }
  // Imports with `list` as the comment list LHA leaves in the work folder.
  void Import(const std::string& list) {
    children.Answer([&](const StartedChild&) {
      EXPECT_TRUE(WriteWorkFile("_FILES_A.ZAV", list));
      return 0;
    });
    for (uint32_t i = 0; i < ArchiveList.count; ++i)
      ArchiveList[i].comment[0] = '\0';
    ImportComments();
  }
  Comments MemberComments() {
    Comments comments;
    for (uint32_t i = 0; i < ArchiveList.count; ++i)
      comments.push_back(ArchiveList[i].comment);
    return comments;
  }
  bool WorkFileThere() {
    return dos::GetAttributes(WorkFilePath("_FILES_A.ZAV").c_str()) >= 0;
  }

  dos::testing::TempDrive drive{'T'};
  ScriptedChildren children;
};

TEST_F(ArchiveCommentsTest, ImportTheCommandLineAndTheWorkFile) {
  EXPECT_TRUE(HoldsCommentList());
  Import(Line("A.TXT", "the first") +
         Line("_FILES_A.ZAV", "コメント・ファイル (ZAV用)"_sj));
  ASSERT_EQ(children.Started().size(), 1u);
  const StartedChild& run = children.Started()[0];
  EXPECT_EQ(run.argv, (Argv{"LHA", "x", "-pcn2", "T:\\ARC.LZH",
                            "T:\\WORK\\ZAV00001\\", "_FILES_A.ZAV"}));
  EXPECT_FALSE(run.output_discarded);
  EXPECT_EQ(pc98::RowText(6, 25, 28), "    コメントデータ　取り込中");
  EXPECT_EQ(MemberComments(), (Comments{"the first", "", "", "", "", "",
                                        "コメント・ファイル (ZAV用)"_sj}));
  EXPECT_FALSE(WorkFileThere());

  // LHA that leaves nothing: no comments, no message.
  UseMembers({{"A.TXT"}, {"_FILES_A.ZAV"}});
  children.Answer(1);
  ImportComments();
  EXPECT_EQ(MemberComments(), Comments(2, ""));

  // Only a comment list at the root counts.
  UseMembers({{"A.TXT"}, {"SUB/_FILES_A.ZAV"}});
  EXPECT_FALSE(HoldsCommentList());
}

TEST_F(ArchiveCommentsTest, LinesAndTheMembersTheyName) {
  const std::string k32(32, 'c');
  const struct {
    const char* what;
    std::string list;
    Comments comments;  // A.TXT DOC/README.TXT README.TXT MY DIR/B.TXT
                        // TWICE.C TWICE.C _FILES_A.ZAV
  } cases[] = {
      {"a path with a directory, and the bare name",
       Line("DOC/README.TXT", "in doc") + Line("README.TXT", "at the root"),
       {"", "in doc", "at the root", "", "", "", ""}},
      {"a path with a blank, from columns 0 to 79",
       Line("MY DIR/B.TXT", "blank in the path"),
       {"", "", "", "blank in the path", "", "", ""}},
      {"two members of one path take the lines in turn",
       Line("TWICE.C", "first") + Line("TWICE.C", "second") +
           Line("TWICE.C", "third"),
       {"", "", "", "", "first", "second", ""}},
      {"the first line for a path wins",
       Line("A.TXT", "one") + Line("A.TXT", "two"),
       {"one", "", "", "", "", "", ""}},
      {"the short form: the name, blanks, the comment",
       "A.TXT   short form\r\nREADME.TXT\tno blank\r\n",
       {"short form", "", "", "", "", "", ""}},
      {"a long line in the short form",
       "A.TXT " + std::string(100, 'x') + "\r\n",
       {std::string(32, 'x'), "", "", "", "", "", ""}},
      {"a leading blank, names of no member",
       " " + Line("A.TXT", "blank first") + Line("GONE.TXT", "no such") +
           Line("a.txt", "case differs"),
       {"", "", "", "", "", "", ""}},
      {"LF, CR alone, ^Z, and no line end at the end",
       Line("A.TXT", "lf").substr(0, 82) + "\n" +
           Line("README.TXT", "cr").substr(0, 82) + "\r" +
           Line("TWICE.C", "eof").substr(0, 83) + "\x1a" +
           Line("_FILES_A.ZAV", "last").substr(0, 84),
       {"lf", "", "cr", "", "eof", "", "last"}},
      {"32 bytes whole, a double-byte character at byte 32 keeps 31",
       Line("A.TXT", k32 + "more") +
           Line("README.TXT", k32.substr(1) + "日本"_sj),
       {k32, "", k32.substr(1), "", "", "", ""}},
      {"a line of 10,000 bytes, then one more",
       Line("A.TXT", std::string(10000, 'z')) + Line("TWICE.C", "after"),
       {std::string(32, 'z'), "", "", "", "after", "", ""}},
      {"binary garbage",
       std::string("\x00\xff\x81\r\n\x1a ", 7) + std::string(5000, '\x82'),
       {"", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    Import(c.list);
    EXPECT_EQ(MemberComments(), c.comments) << c.what;
  }
}

TEST_F(ArchiveCommentsTest, ExportWritesEveryCommentAndLhaStoresIt) {
  ArchiveList.shown = 4;  // narrowed: records 4 to 6 outside the pattern
  std::strcpy(ArchiveList[0].comment, "first");
  std::strcpy(ArchiveList[3].comment, "blank in the path");
  std::strcpy(ArchiveList[4].comment, "the sentinel's");
  std::strcpy(ArchiveList[6].comment, "コメント・ファイル (ZAV用)"_sj);
  SavedSentinelByte = ArchiveList[4].path[0];
  ArchiveList[4].path[0] = '\0';
  std::string written;
  children.Answer([&](const StartedChild&) {
    written = drive.ReadFile("WORK/ZAV00001/_FILES_A.ZAV");
    return 0;
  });
  ExportComments();
  ASSERT_EQ(children.Started().size(), 1u);
  const StartedChild& run = children.Started()[0];
  EXPECT_EQ(run.argv, (Argv{"LHA", "a", "-cn2", "T:\\ARC.LZH",
                            "T:\\WORK\\ZAV00001\\_FILES_A.ZAV"}));
  EXPECT_TRUE(run.output_discarded);
  EXPECT_EQ(written, Line("A.TXT", "first") +
                         Line("MY DIR/B.TXT", "blank in the path") +
                         Line("TWICE.C", "the sentinel's") +
                         Line("_FILES_A.ZAV", "コメント・ファイル (ZAV用)"_sj));
  EXPECT_EQ(ArchiveList[4].path[0], '\0');  // the sentinel stays in place
  EXPECT_NE(
      pc98::RowText(ScreenLastRow, 3, 30).find("コメントデータ　書き出し中"),
      std::string::npos);
  EXPECT_FALSE(WorkFileThere());

  // What the next import reads back.
  UseMembers(SevenMembers());
  Import(written);
  EXPECT_EQ(MemberComments(),
            (Comments{"first", "", "", "blank in the path", "the sentinel's",
                      "", "コメント・ファイル (ZAV用)"_sj}));

  // Every comment erased: an empty list is stored.
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    ArchiveList[i].comment[0] = 0;
  children.Answer([&](const StartedChild&) {
    written = drive.ReadFile("WORK/ZAV00001/_FILES_A.ZAV");
    return 0;
  });
  ExportComments();
  EXPECT_EQ(children.Started().size(), 3u);
  EXPECT_EQ(written, "");
}

TEST_F(ArchiveCommentsTest, ExportsThatCannotBeMadeSaySo) {
  std::strcpy(ArchiveList[0].comment, "first");
  // LHA fails: message 5 and the pop-up.
  children.Answer(2);
  Press({kSpace});
  ExportComments();
  EXPECT_EQ(pc98::RowText(3, 5, 22), " 処理は、失敗しました｡");
  EXPECT_EQ(pc98::headless::Bells(), 1);
  EXPECT_FALSE(WorkFileThere());

  // No work folder: message 4, LHA not run.
  ResetWorkFilesState();
  SetWorkDir("T:\\GONE");
  Press({kSpace});
  ExportComments();
  EXPECT_EQ(pc98::RowText(3, 5, 29), "作業ﾌｧｲﾙが作成できないの(;_;)");
  EXPECT_EQ(children.Started().size(), 1u);

  // No member left (all deleted): nothing at all, LHA would make an
  // archive of the comment list alone.
  ArchiveList.count = ArchiveList.shown = 0;
  SetWorkDir("T:\\WORK");
  ExportComments();
  EXPECT_EQ(children.Started().size(), 1u);
}

}  // namespace
}  // namespace zav
