#include "dirbrowser/edit_comment.h"

#include <gtest/gtest.h>

#include <string>

#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace zav::testing;

const Key kShiftF10 = FunctionKey(10, true);

using EditCommentTest = BrowserTest;

TEST_F(EditCommentTest, ThePromptInTheOtherLayoutsKeepsTheCaseTyped) {
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  drive.MakeFolder("SUB");
  Settings.MODE = 2;
  Press({kDown, Letter('I')});  // the cursor on A.TXT (SUB\ comes first)
  TypeOver("Mixed Case 日記");
  Press({kDown, kShiftF10});
  TypeOver("not kept", kEsc);
  Press({kUp, kUp, Letter('I')});  // on the directory: nothing
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(FileList[1].comment, "Mixed Case 日記"_sj);
  EXPECT_STREQ(FileList[2].comment, "");
  EXPECT_STREQ(FileList[0].comment, "");
  EXPECT_EQ(CommentsDirty, 1);
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_FALSE(drive.Exists("_FILES.ZAV"));

  // Leaving writes the comment file; the next listing shows the comment in
  // one column, from column 45.
  SetUp();
  Press({kDown, Letter('I')});
  TypeOver("Mixed Case 日記");
  Press({Letter('Q')});
  EXPECT_TRUE(Browse());
  EXPECT_EQ(drive.ReadFile("_FILES.ZAV").substr(42), "Mixed Case 日記\r\n"_sj);
  SetUp();
  Settings.MODE = 1;
  EXPECT_FALSE(Browse());
  EXPECT_EQ(pc98::RowText(7, 45, 15), "Mixed Case 日記");
}

TEST_F(EditCommentTest, InOneColumnRightEditsInPlace) {
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  drive.MakeFile("_FILES.ZAV",
                 "B        TXT         0 95-05-01   12:34   old\r\n");
  Settings.MODE = 1;
  Press({kRight});
  pc98::headless::PushText("new");
  Press({kReturn, kDown, kRight, kEsc});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(FileList[0].comment, "new");
  EXPECT_STREQ(FileList[1].comment, "old");
  EXPECT_EQ(Trimmed(pc98::RowText(6, 45, 33)), "new");
  EXPECT_EQ(Trimmed(pc98::RowText(7, 45, 33)), "old");
  // The cursor entry is drawn highlighted again after the edit.
  EXPECT_EQ(AttributeAt(2, 7), Settings.COLOR_09 ^ Settings.COLOR_11);

  // A re-read writes the edit first, so it is there to be read again.
  SetUp();
  Settings.MODE = 1;
  Press({kRight});
  pc98::headless::PushText("new");
  Press({kReturn, Letter('F'), kReturn});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(FileList[0].comment, "new");
  EXPECT_STREQ(FileList[1].comment, "old");
  EXPECT_EQ(CommentsDirty, 0);
}

}  // namespace
}  // namespace zav
