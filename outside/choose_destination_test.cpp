// The destination chooser: a drive, then a directory of its tree; the
// header shows the chosen drive meanwhile and the caller's totals again
// when nothing was chosen.
#include "outside/choose_destination.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/archive_list.h"
#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "startup/settings_block.h"
#include "tree/tree_table.h"
#include "tree/tree_test_support.h"

namespace zav {
namespace {

using namespace zav::testing;
using dos::testing::TempDrive;
using pc98::RowText;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct ChooseDestinationTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetTreeState();
    other.MakeFolder("INTO/DEEP");
    ListedPath("T:\\*.*");
    MarkedCount = 2;
    MarkedBytes = 1234;
    MarkedPackedBytes = 500;
    DrawTitleHeader(Full, kArchiveScheme);
    DrawStatusRow(2, 1234, 500, Settings.COLOR_03);
    ShowMessage(16);
  }
  void TearDown() override {
    ResetTreeState();
    MarkedCount = 0;
    MarkedBytes = 0;
    MarkedPackedBytes = 0;
  }
  // Runs the chooser; -1 while it waits for a key the script lacks.
  int Choose(int scheme = kArchiveScheme) {
    try {
      return ChooseDestination(scheme);
    } catch (const pc98::headless::ScriptExhausted&) {
      return -1;
    }
  }

  TempDrive drive{'T'};
  TempDrive other{'U'};
};

TEST_F(ChooseDestinationTest, ADriveThenADirectory) {
  Press({Letter('U'), kReturn});
  EXPECT_EQ(Choose(), -1);
  // The tree of U:, its root the chosen drive's current directory in the
  // header, the box in the archive labels' colour, no totals.
  EXPECT_EQ(RowText(1, 3, 20), "Archive File: U:¥*.*");
  EXPECT_NE(RowText(4, 2, 6), " ﾏｰｸ :");
  EXPECT_EQ(pc98::text_vram.attrs[5 * pc98::kColumns + 48], Settings.COLOR_03);
  EXPECT_EQ(Trimmed(RowText(5, 0, 48)), "  Tree=U:¥");
  EXPECT_NE(Trimmed(RowText(3, 5, 20)).find("解 凍"), std::string::npos);

  ListedPath("T:\\*.*");
  Press({Letter('U'), kReturn, kDown, kReturn});
  EXPECT_EQ(Choose(), 0);
  EXPECT_STREQ(InputBuffer, "U:\\INTO\\");
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(RowText(1, 3, 20), "Archive File: T:¥*.*");
  // The caller's key labels again, not the tree's, for what follows.
  EXPECT_EQ(RowText(24, 11, 6), "G:生成");
  ListedPath("T:\\*.*");
  Press({Letter('U'), kReturn, kDown, kReturn});
  EXPECT_EQ(Choose(kDirectoryScheme), 0);
  EXPECT_EQ(RowText(24, 11, 6), "P:凍結");
}

// ESC in the drive selector (which changes nothing), or on the tree:
// nothing chosen, the header with the caller's marks again.
TEST_F(ChooseDestinationTest, CancelledAtEitherStep) {
  Press({kEsc});
  EXPECT_EQ(Choose(), 1);
  EXPECT_EQ(RowText(4, 2, 6), " ﾏｰｸ :");

  Press({Letter('U'), kReturn, kEsc});
  EXPECT_EQ(Choose(), 1);
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(RowText(1, 3, 20), "Archive File: T:¥*.*");
  EXPECT_EQ(Trimmed(RowText(4, 2, 43)),
            " ﾏｰｸ :    2 Files       1,234 (P:500) Bytes");
  EXPECT_EQ(Trimmed(RowText(5)), "");
}

}  // namespace
}  // namespace zav
