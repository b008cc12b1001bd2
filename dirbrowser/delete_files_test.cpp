#include "dirbrowser/delete_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/list_test_support.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"

namespace zav {
namespace {

using namespace zav::testing;

const Key kYes = Letter('Y'), kNo = Letter('N');

struct DeleteTest : BrowserTest {
  void SetUp() override {
    BrowserTest::SetUp();
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    MakeFile("C.TXT");
    MakeFile("RO.TXT");
    ASSERT_EQ(dos::SetAttributes("T:\\RO.TXT", dos::kAttrReadOnly), 0);
    drive.MakeFolder("SUB");
    // SUB\ A.TXT B.TXT C.TXT RO.TXT
  }
  std::vector<std::string> Left() {
    std::vector<std::string> left;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "RO.TXT", "SUB"})
      if (drive.Exists(name)) left.push_back(name);
    return left;
  }
  using Names = std::vector<std::string>;
};

TEST_F(DeleteTest, TheMarkedFilesGoAfterTwoQuestions) {
  // A.TXT, C.TXT and the read-only RO.TXT marked; the cursor on RO.TXT.
  const std::vector<Key> marks = {kDown, kSpace, kDown, kSpace, kTab};
  Press(marks);
  Press({Letter('D'), kYes, kYes});
  EXPECT_FALSE(Browse());  // at the pop-up
  EXPECT_EQ(Left(), (Names{"B.TXT", "SUB"}));
  EXPECT_EQ(Row(3), "･Delete File : A.TXT");
  EXPECT_EQ(Row(4), "･Delete File : C.TXT");
  EXPECT_EQ(Row(5), "･Delete File : RO.TXT");
  EXPECT_EQ(pc98::headless::Bells(), 2);  // the second question, the pop-up

  // Read again; the cursor keeps its index as far as the list goes.
  BrowserTest::SetUp();
  MakeFile("A.TXT");
  MakeFile("C.TXT");
  MakeFile("RO.TXT");
  Press(marks);
  Press({Letter('D'), kYes, kYes, kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ListNames(), (Names{"SUB\\", "B.TXT"}));
  EXPECT_EQ(Cursor, 1);
  EXPECT_EQ(MarkedCount, 0u);
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
}

TEST_F(DeleteTest, ANoToEitherQuestionDeletesNothing) {
  for (const std::vector<Key>& answers :
       {std::vector<Key>{kNo}, {kYes, kNo}, {kEsc}, {kYes, kEsc}}) {
    BrowserTest::SetUp();
    Press({kDown, Letter('D')});
    Press(answers);
    EXPECT_FALSE(Browse());
    EXPECT_EQ(Left().size(), 5u);
    EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  }
}

TEST_F(DeleteTest, OnADirectoryWithoutMarksNothingHappens) {
  Press({Letter('D')});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Left().size(), 5u);
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");  // no question asked
}

TEST_F(DeleteTest, WithoutMarksTheCursorFileGoes) {
  Press({kDown, kDown, Letter('D')});
  EXPECT_FALSE(Browse());
  // Message 15 names the file; the questions wait.
  EXPECT_EQ(Message(), " 削 除 処 理      B.TXT が対象で～～す｡");
  BrowserTest::SetUp();
  Press({kDown, kDown, Letter('D'), kYes, kYes, kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Left(), (Names{"A.TXT", "C.TXT", "RO.TXT", "SUB"}));
  EXPECT_EQ(Cursor, 2);
}

// SHIFT+D removes the cursor directory with everything in it, after the
// message that names it and the two questions; on "..", on a file and
// after a no nothing goes.
TEST_F(DeleteTest, ShiftDRemovesADirectoryTree) {
  const Key kShiftD = Letter('D', true);
  const Key kShiftF5 = FunctionKey(5, true);
  drive.MakeFolder("SUB/DEEP");
  drive.MakeFile("SUB/DEEP/.hidden", "h");
  drive.MakeFile("SUB/RO.TXT", "r");
  ASSERT_EQ(dos::SetAttributes("T:\\SUB\\RO.TXT", dos::kAttrReadOnly), 0);
  Press({kShiftD});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Message(), " 削 除 処 理      SUB¥ が対象で～～す｡");
  for (const std::vector<Key>& keys : {std::vector<Key>{kShiftD, kNo},
                                       {kShiftD, kYes, kNo},
                                       {kShiftF5, kEsc},
                                       {kDown, kShiftD}}) {
    BrowserTest::SetUp();
    Press(keys);
    EXPECT_FALSE(Browse());
    EXPECT_TRUE(drive.Exists("SUB/DEEP/.hidden"));
    EXPECT_TRUE(drive.Exists("A.TXT"));
    EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  }
  // In SUB: ".." would be T:\ and all that is in it.
  BrowserTest::SetUp();
  Press({kReturn, kShiftD, kShiftF5});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(CurrentPath, "T:\\SUB\\*.*");
  EXPECT_EQ(Left().size(), 5u);
  EXPECT_EQ(pc98::headless::Bells(), 0);  // no question was asked

  BrowserTest::SetUp();
  Press({kDown, kShiftF5, kYes, kYes});  // on a file: nothing
  Press({kUp, kShiftD, kYes, kYes});
  EXPECT_FALSE(Browse());
  EXPECT_FALSE(drive.Exists("SUB"));
  EXPECT_EQ(ListNames(), (Names{"A.TXT", "B.TXT", "C.TXT", "RO.TXT"}));
  EXPECT_EQ(Cursor, 0);
}

}  // namespace
}  // namespace zav
