#include "outside/unpack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/messages.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/marks.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/headless.h"
#include "tree/tree_test_support.h"

namespace zav {
namespace {

using namespace zav::testing;
using Argv = std::vector<std::string>;

struct UnpackTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetTreeState();
    drive.MakeFolder("OUT");
    drive.MakeFolder("SRC");
    drive.MakeFolder("SRC/SUB");
    for (const char* name : {"A.LZH", "B.LZH", "C.TXT"})
      drive.MakeFile(std::string("SRC/") + name, "x");
    ListedPath("T:\\SRC\\*.*");
    CursorName[0] = '\0';
    ReReadList();
  }
  void TearDown() override {
    ReleaseListBlock();
    ResetTreeState();
  }
  void CursorOn(const char* name) {
    for (int i = 0; i < FileList.count; ++i)
      if (std::strcmp(FileList[i].name, name) == 0) Cursor = i;
  }
  // Runs the command; false while it waits for a key the script lacks.
  bool Unpack(bool keep_paths, const std::vector<Key>& keys) {
    Press(keys);
    try {
      UnpackArchives(keep_paths);
      return true;
    } catch (const pc98::headless::ScriptExhausted&) {
      return false;
    }
  }

  dos::testing::TempDrive drive{'T'};
  dos::testing::ScriptedChildren children;
};

// T, then the directory above the listed one on the tree: T:\OUT\.
const std::vector<Key> kIntoOut = {Letter('T'), kReturn, kUp, kReturn};

TEST_F(UnpackTest, EveryMarkedFileInListOrderWithOnePopUp) {
  InvertAllMarks();  // every file marked
  children.Answer(0);
  children.Answer(-1);  // the archiver cannot be started for the second
  children.Answer(2);   // its own failure: not looked at
  std::vector<Key> keys = kIntoOut;
  keys.push_back(kSpace);
  int bells = pc98::headless::Bells();
  CursorOn("B.LZH");
  ASSERT_TRUE(Unpack(true, keys));
  ASSERT_EQ(children.Started().size(), 3u);
  const char* names[] = {"A.LZH", "B.LZH", "C.TXT"};  // any file goes
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(children.Started()[i].argv,
              (Argv{"LHA", "e", "-x1m1a1", std::string("T:\\SRC\\") + names[i],
                    "T:\\OUT\\"}));
  EXPECT_EQ(LastMessage, 10);  // the re-read's; message 7 came before it
  EXPECT_EQ(pc98::headless::Bells() - bells, 1);  // the one pop-up
  EXPECT_STREQ(FileList[Cursor].name, "B.LZH");
  EXPECT_EQ(MarkedCount, 0u);
}

TEST_F(UnpackTest, TheCursorFileAloneAndWhatStopsTheCommand) {
  CursorOn("A.LZH");
  ASSERT_TRUE(Unpack(false, {Letter('T'), kReturn, kUp, kReturn, kSpace}));
  EXPECT_EQ(children.Started().back().argv,
            (Argv{"LHA", "e", "-m1a1", "T:\\SRC\\A.LZH", "T:\\OUT\\"}));
  for (int i = 0; i < FileList.count; ++i) EXPECT_FALSE(IsMarked(FileList[i]));
  // ESC at the drive or the tree; the cursor on a directory.
  ASSERT_TRUE(Unpack(false, {kEsc}));
  ASSERT_TRUE(Unpack(false, {Letter('T'), kReturn, kEsc}));
  CursorOn("SUB\\");
  ASSERT_TRUE(Unpack(true, {}));
  EXPECT_EQ(children.Started().size(), 1u);
}

}  // namespace
}  // namespace zav
