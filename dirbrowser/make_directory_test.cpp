#include "dirbrowser/make_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/file_list.h"
#include "platform/pc98/headless.h"

namespace zav {
namespace {

using namespace zav::testing;

// K, the name, RETURN.
void MakeNamed(const char* name) {
  Press({Letter('K')});
  TypeOver(name);
}

using MakeDirectoryTest = BrowserTest;

TEST_F(MakeDirectoryTest, TheNewDirectoryIsListedAndTheCursorStays) {
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  Press({kDown});
  MakeNamed("new");
  MakeNamed("日記");
  MakeNamed("LONGDIRNAME1");
  EXPECT_FALSE(Browse());
  EXPECT_TRUE(drive.Exists("NEW"));
  EXPECT_TRUE(drive.Exists("日記"));
  EXPECT_TRUE(drive.Exists("LONGDIRNAME1"));  // kept long on the host
  EXPECT_EQ(FileList.count, 5);
  EXPECT_TRUE(IsDirectory(FileList[0]));
  EXPECT_EQ(Cursor, 1);
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
}

TEST_F(MakeDirectoryTest, NamesThatLeadElsewhereOrAreTakenFail) {
  drive.MakeFolder("SUB");
  MakeFile("A.TXT");
  for (const char* name : {"A.TXT", "SUB", "..", ".", "..\\UP", "SUB\\IN",
                           "C:X", "A*", "A?", ".HIDDEN"}) {
    SetUp();
    MakeNamed(name);
    EXPECT_FALSE(Browse()) << name;  // at the pop-up
    EXPECT_EQ(Message(), " 処理は、失敗しました｡") << name;
  }
  EXPECT_FALSE(drive.Exists("SUB/IN"));
  EXPECT_FALSE(drive.Exists("../UP"));
  EXPECT_FALSE(drive.Exists(".HIDDEN"));
  SetUp();
  MakeNamed("A*");
  Press({kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_EQ(FileList.count, 2);
}

TEST_F(MakeDirectoryTest, InAnEmptyListingAndCancelled) {
  MakeFile("A.TXT");
  Press({Letter('F'), kHome});  // a pattern that lists nothing
  pc98::headless::PushText("*.XYZ");
  Press({kReturn});
  Press({Letter('K'), kEsc, Letter('K'), kReturn});  // ESC, and empty
  MakeNamed("FIRST.XYZ");
  EXPECT_FALSE(Browse());
  EXPECT_TRUE(drive.Exists("FIRST.XYZ"));
  EXPECT_EQ(FileList.count, 1);
  EXPECT_TRUE(IsDirectory(FileList[0]));
  EXPECT_FALSE(drive.Exists("_FILES.ZAV"));
}

}  // namespace
}  // namespace zav
