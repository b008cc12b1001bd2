// The walk of a drive: order, levels, last siblings, the current entry and
// the bounds a walk keeps on this machine.
#include "tree/tree_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/privileges_test_support.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "tree/tree_file.h"
#include "tree/tree_test_support.h"

namespace zav {
namespace {

using dos::testing::TempDrive;
using dos::testing::WithoutPrivileges;
using Rows = std::vector<std::string>;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct TreeScanTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetTreeState();
    ListedPath("T:\\*.*");
  }
  void TearDown() override { ResetTreeState(); }

  TempDrive drive{'T'};
};

TEST_F(TreeScanTest, ARootWithoutSubdirectoriesIsTheRootAlone) {
  drive.MakeFile("FILE.TXT");
  EXPECT_EQ(LoadTestTree(), 0);
  EXPECT_STREQ(TreeTable[0].name, "T:\\");
  EXPECT_EQ(TreeTable[0].level, 0);
  EXPECT_EQ(TreeCurrent, 0);
  EXPECT_EQ(TreeWalkStopped, 0);
  EXPECT_EQ(Trimmed(pc98::RowText(3, 5, 45)), "どの ディレクトリ にしますか？");
}

// A drive whose folder has gone: the root alone, and no tree file.
TEST_F(TreeScanTest, ADriveWhoseFolderIsGone) {
  TempDrive gone{'U'};
  std::string folder = gone.root() + "/vanishing";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(dos::MapDrive('U', folder), 0);
  ASSERT_EQ(rmdir(folder.c_str()), 0);
  EXPECT_EQ(LoadTestTree('U'), 0);
  EXPECT_STREQ(TreeTable[0].name, "U:\\");
  WriteTreeFile(Always);
  EXPECT_FALSE(gone.Exists("vanishing"));
}

// Subdirectories come depth first, siblings in the order MS-DOS returns
// them; files, hidden folders and links to folders are no directories of
// the tree (a link that loops back is not followed either).
TEST_F(TreeScanTest, DirectoriesDepthFirstWithTheirLastSiblings) {
  drive.MakeFolder("A/A1/X");
  drive.MakeFolder("A/A2");
  drive.MakeFolder("B");
  drive.MakeFile("A/FILE.TXT");
  drive.MakeFolder(".hidden/INSIDE");
  drive.MakeLink("LOOP", ".");
  drive.MakeLink("B/TO_A", "../A");
  EXPECT_EQ(LoadTestTree(), 5);
  EXPECT_EQ(TreeRows(), (Rows{"01 A", "02 A1", "83 X", "82 A2", "81 B"}));
}

// The current entry is the one whose whole path is the listed directory.
TEST_F(TreeScanTest, TheCurrentEntryMatchesTheWholePath) {
  drive.MakeFolder("FOO");
  drive.MakeFolder("FOOBAR/SUB");
  const struct {
    const char* listed;
    int current;
  } cases[] = {
      {"T:\\FOO\\*.*", 1}, {"T:\\FOOBAR\\*.*", 2}, {"T:\\FOOBAR\\SUB\\*.*", 3},
      {"T:\\*.*", 0},      {"T:\\GONE\\*.*", 0},   {"U:\\FOO\\*.*", 0},
  };
  for (const auto& c : cases) {
    ListedPath(c.listed);
    LoadTestTree();
    EXPECT_EQ(TreeCurrent, c.current) << c.listed;
  }
}

// Twelve levels are recorded; a directory whose path would not fit the
// 80 bytes of a display line is left out with what lies below it, while a
// shorter sibling stays.
TEST_F(TreeScanTest, DepthAndPathLengthBoundTheTree) {
  drive.MakeFolder("1/2/3/4/5/6/7/8/9/10/11/12/13/14");
  EXPECT_EQ(LoadTestTree(), 12);
  EXPECT_EQ(TreeRows().back(), "8C 12");

  TempDrive deep{'U'};
  // 3 + 5 x 13 bytes: the sixth level's path would need 81 bytes.
  deep.MakeFolder(
      "LEVEL001.EXT/LEVEL002.EXT/LEVEL003.EXT/LEVEL004.EXT/"
      "LEVEL005.EXT/LEVEL006.EXT/BELOW");
  deep.MakeFolder(
      "LEVEL001.EXT/LEVEL002.EXT/LEVEL003.EXT/LEVEL004.EXT/"
      "LEVEL005.EXT/SHORT.EXT");
  EXPECT_EQ(LoadTestTree('U'), 6);
  EXPECT_EQ(TreeRows().back(), "86 SHORT.EXT");
}

// A full table stops the walk and keeps what was found, with its flags.
TEST_F(TreeScanTest, AFullTableStopsTheWalk) {
  drive.MakeFolder("A/A1");
  drive.MakeFolder("A/A2");
  drive.MakeFolder("B/B1");
  // Room for the root, three directories and the end entry.
  EXPECT_EQ(LoadTestTree('T', 5), 3);
  EXPECT_EQ(TreeRows(), (Rows{"81 A", "02 A1", "82 A2"}));
  EXPECT_EQ(TreeWalkStopped, 0);
}

// ESC stops the walk at once, keeping what was found, and the message row
// says so; another key only goes.
TEST_F(TreeScanTest, EscStopsTheWalk) {
  drive.MakeFolder("A/A1");
  drive.MakeFolder("B");
  pc98::headless::TypeAhead(pc98::KeyWord(pc98::kScanSpace, ' '));
  EXPECT_EQ(LoadTestTree(), 3);
  EXPECT_EQ(TreeWalkStopped, 0);

  pc98::headless::TypeAhead(pc98::KeyWord(pc98::kScanEsc, 0x1B));
  EXPECT_EQ(LoadTestTree(), 1);
  EXPECT_EQ(TreeRows(), (Rows{"81 A"}));
  EXPECT_EQ(TreeWalkStopped, 1);
  EXPECT_EQ(Trimmed(pc98::RowText(3, 5, 45)), "どの ディレクトリ にしますか？");
  EXPECT_EQ(Trimmed(pc98::RowText(3, 55, 23)), "ESCで中断したヨ｡");
}

// Without root's powers: a folder that cannot be read counts as empty, and
// a root that cannot be written gets no tree file and no message.
TEST_F(TreeScanTest, UnreadableFoldersAndAReadOnlyRoot) {
  drive.MakeFolder("LOCKED/INNER");
  drive.MakeFolder("OPEN/INNER");
  chmod(drive.HostPath("LOCKED").c_str(), 0);
  chmod(drive.root().c_str(), 0555);
  WithoutPrivileges([&] {
    LoadTestTree();
    if (TreeRows() != Rows{"01 LOCKED", "81 OPEN", "82 INNER"}) return false;
    WriteTreeFile(Always);
    return !drive.Exists("FDTREE.DAT") &&
           Trimmed(pc98::RowText(3, 5, 45)) == "どの ディレクトリ にしますか？";
  });
  chmod(drive.root().c_str(), 0755);
}

}  // namespace
}  // namespace zav
