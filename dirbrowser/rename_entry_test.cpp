#include "dirbrowser/rename_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace zav::testing;

using RenameTest = BrowserTest;

TEST_F(RenameTest, NamesTypedAreMadeIntoEightDotThreeOrRefused) {
  MakeFile("EXISTS.TXT");
  const struct {
    const char* typed;    // UTF-8
    std::string renamed;  // "": refused
  } cases[] = {
      {"ABCDEFGHIJK", "ABCDEFGH.IJK"},
      {"new.txt", "NEW.TXT"},
      {"ABCDEFGH", "ABCDEFGH"},
      {"A.", "A"},
      {"日記.txt", "日記.TXT"_sj},
      {"日記日記DOC", "日記日記.DOC"_sj},
      {"ABCDEFGHI.TXT", ""},  // 9 before the dot
      {"A.TEXT", ""},         // 4 after it
      {"ABCDEFGHIJKL", ""},   // more than 8 + 3
      {"X日記日記", ""},      // a character across the split
      {"*.TXT", ""},
      {"A?.TXT", ""},
      {"SUB\\X.TXT", ""},
      {"../X.TXT", ""},
      {"C:X", ""},
      {"..", ""},
      {".TXT", ""},
      {"A.B.C", ""},
      {"A B", ""},
      {"", ""},
      {"EXISTS.TXT", ""},  // never replaces
  };
  for (const auto& c : cases) {
    MakeFile("OLD.TXT");
    char name[kEntryNameSize] = "OLD.TXT";
    TypeOver(c.typed);
    int answer = RenameByFcb(0x20, name);
    if (c.renamed.empty()) {
      EXPECT_EQ(answer, kRenameRefused) << c.typed;
      EXPECT_STREQ(name, "OLD.TXT") << c.typed;
      EXPECT_TRUE(drive.Exists("OLD.TXT")) << c.typed;
      continue;
    }
    EXPECT_EQ(answer, kRenamed) << c.typed;
    EXPECT_EQ(name, c.renamed) << c.typed;
    dos::FindData found;
    EXPECT_EQ(dos::FindFirst(c.renamed.c_str(), 0, &found), 0) << c.typed;
    EXPECT_FALSE(drive.Exists("OLD.TXT")) << c.typed;
    dos::Delete(c.renamed.c_str());
  }
  EXPECT_EQ(drive.ReadFile("EXISTS.TXT"), "");

  // ESC changes nothing.
  char name[kEntryNameSize] = "OLD.TXT";
  Press({kHome, kEsc});
  EXPECT_EQ(RenameByFcb(0x20, name), kRenameCancelled);
  EXPECT_STREQ(name, "OLD.TXT");
  EXPECT_TRUE(drive.Exists("OLD.TXT"));
}

TEST_F(RenameTest, ThePopUpShowsTheOldName) {
  MakeFile("OLD.TXT");
  char name[kEntryNameSize] = "OLD.TXT";
  EXPECT_THROW(RenameByFcb(0x20, name), pc98::headless::ScriptExhausted);
  const int top = DialogTopRow;
  EXPECT_EQ(pc98::RowText(top + 1, 26, 14), "[ 名前の変更 ]");
  EXPECT_EQ(pc98::RowText(top + 2, 31, 20), "旧名『OLD.TXT     』");
  EXPECT_EQ(pc98::RowText(top + 3, 37, 12), "OLD.TXT     ");
  // The frame spans columns 24 to 51.
  EXPECT_NE(pc98::RowText(top, 24, 1), " ");
  EXPECT_NE(pc98::RowText(top + 4, 51, 1), " ");
  EXPECT_EQ(pc98::RowText(top, 52, 1), " ");
}

TEST_F(RenameTest, TheBrowsersRenameKeepsDirectoriesAndComments) {
  drive.MakeFolder("SUB");
  drive.MakeFolder("DIR");
  drive.MakeFolder("DIR/INNER");
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  drive.MakeFile("_FILES.ZAV",
                 "A        TXT         0 95-05-01   12:34   carried\r\n");
  // DIR\ SUB\ A.TXT B.TXT _FILES.ZAV; in DIR: ..\ INNER\.
  Press({Letter('R')});
  TypeOver("newdir");
  Press({kDown, Letter('R')});
  TypeOver("A.TXT");  // taken by a file: refused
  Press({kSpace});    // the pop-up
  Press({kDown, Letter('R')});
  TypeOver("RENAMED.TXT");
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(FileList[0].name, "NEWDIR\\");
  EXPECT_TRUE(IsDirectory(FileList[0]));
  EXPECT_STREQ(FileList[1].name, "SUB\\");
  EXPECT_STREQ(FileList[2].name, "RENAMED.TXT");
  EXPECT_STREQ(FileList[2].comment, "carried");
  EXPECT_EQ(Trimmed(pc98::RowText(6, 0, 23)), "  NEWDIR¥         <DIR>");
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_TRUE(drive.Exists("NEWDIR/INNER"));
  EXPECT_EQ(pc98::headless::Bells(), 1);  // the refusal's pop-up

  // The comment file takes the comment under the new name.
  SetUp();
  MakeFile("C.TXT");
  drive.MakeFile("_FILES.ZAV",
                 "C        TXT         0 95-05-01   12:34   carried\r\n");
  // NEWDIR\ SUB\ B.TXT C.TXT RENAMED.TXT _FILES.ZAV
  Press({kDown, kDown, kDown, Letter('R')});
  TypeOver("D.TXT");
  Press({Letter('Q')});
  EXPECT_TRUE(Browse());
  std::string comments = drive.ReadFile("_FILES.ZAV");
  EXPECT_EQ(comments.substr(0, 12), "D        TXT") << comments;
  EXPECT_EQ(comments.substr(42), "carried\r\n") << comments;

  // ".." is never renamed.
  SetUp();
  Press({kReturn, Letter('R')});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(CurrentPath, "T:\\NEWDIR\\*.*");
  EXPECT_STREQ(FileList[0].name, "..\\");
  EXPECT_EQ(Trimmed(pc98::RowText(DialogTopRow + 1, 20, 30)), "");
}

}  // namespace
}  // namespace zav
