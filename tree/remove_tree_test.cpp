// Removing a directory with everything in it, and never anything else.
#include "tree/remove_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/privileges_test_support.h"
#include "platform/msdos/temp_drive.h"

namespace zav {
namespace {

using dos::testing::TempDrive;
using dos::testing::WithoutPrivileges;

struct RemoveTreeTest : ::testing::Test {
  TempDrive drive{'T'};
};

TEST_F(RemoveTreeTest, ReadOnlyFilesAndHiddenFoldersGoToo) {
  drive.MakeFolder("OLD/SUB/.hidden/DEEP");
  drive.MakeFile("OLD/README.TXT", "text");
  drive.MakeFile("OLD/SUB/.hidden/DEEP/.dotfile");
  drive.MakeFile("OLD/RO.TXT");
  ASSERT_EQ(dos::SetAttributes("T:\\OLD\\RO.TXT", dos::kAttrReadOnly), 0);
  drive.MakeFolder("KEEP");
  drive.MakeFolder("OLDER");
  EXPECT_EQ(RemoveDirectoryTree("T:\\OLD"), 0);
  EXPECT_FALSE(drive.Exists("OLD"));
  EXPECT_TRUE(drive.Exists("KEEP"));
  EXPECT_TRUE(drive.Exists("OLDER"));
}

// A system entry (a FIFO) is not found: its directory and every one above
// it up to the removed one stay, the rest goes, and the call still
// answers 0.
TEST_F(RemoveTreeTest, ASystemEntryKeepsItsDirectories) {
  drive.MakeFolder("OLD/A/B");
  drive.MakeFolder("OLD/C");
  drive.MakeFile("OLD/A/FILE");
  drive.MakeFile("OLD/A/B/FILE");
  drive.MakeFifo("OLD/A/B/PIPE");
  EXPECT_EQ(RemoveDirectoryTree("T:\\OLD"), 0);
  EXPECT_TRUE(drive.Exists("OLD/A/B/PIPE"));
  EXPECT_FALSE(drive.Exists("OLD/A/B/FILE"));
  EXPECT_FALSE(drive.Exists("OLD/A/FILE"));
  EXPECT_FALSE(drive.Exists("OLD/C"));
}

// The drive's current directory inside the tree moves to the tree's
// parent first (the root for a first-level directory).
TEST_F(RemoveTreeTest, TheCurrentDirectoryMovesToTheParent) {
  drive.MakeFolder("UP/OLD/IN");
  ASSERT_EQ(dos::ChangeDirectory("T:\\UP\\OLD\\IN"), 0);
  EXPECT_EQ(RemoveDirectoryTree("T:\\UP\\OLD"), 0);
  EXPECT_FALSE(drive.Exists("UP/OLD"));
  std::string current;
  ASSERT_EQ(dos::GetCurrentDirectory(0, &current), 0);
  EXPECT_EQ(current, "UP");

  drive.MakeFolder("TOP");
  ASSERT_EQ(dos::ChangeDirectory("T:\\TOP"), 0);
  EXPECT_EQ(RemoveDirectoryTree("T:\\TOP"), 0);
  ASSERT_EQ(dos::GetCurrentDirectory(0, &current), 0);
  EXPECT_EQ(current, "");
  EXPECT_FALSE(drive.Exists("TOP"));

  // A sibling whose name begins with the same letters is not inside.
  drive.MakeFolder("AB");
  drive.MakeFolder("ABC");
  ASSERT_EQ(dos::ChangeDirectory("T:\\ABC"), 0);
  EXPECT_EQ(RemoveDirectoryTree("T:\\AB"), 0);
  ASSERT_EQ(dos::GetCurrentDirectory(0, &current), 0);
  EXPECT_EQ(current, "ABC");
}

// Links are deleted as links: what they point to stays, also when the
// directory to remove is itself a link.
TEST_F(RemoveTreeTest, LinksAreRemovedNeverFollowed) {
  drive.MakeFolder("TARGET/INNER");
  drive.MakeFile("TARGET/PRECIOUS.TXT");
  drive.MakeFolder("OLD");
  drive.MakeLink("OLD/TO_DIR", "../TARGET");
  drive.MakeLink("OLD/TO_FILE", "../TARGET/PRECIOUS.TXT");
  drive.MakeLink("OLD/DANGLING", "../NOWHERE");
  drive.MakeLink("LINKED", "TARGET");
  EXPECT_EQ(RemoveDirectoryTree("T:\\OLD"), 0);
  EXPECT_FALSE(drive.Exists("OLD"));
  EXPECT_EQ(RemoveDirectoryTree("T:\\LINKED"), 0);
  EXPECT_FALSE(drive.Exists("LINKED"));
  EXPECT_TRUE(drive.Exists("TARGET/INNER"));
  EXPECT_TRUE(drive.Exists("TARGET/PRECIOUS.TXT"));
}

// Nothing at or above a drive's root is ever removed.
TEST_F(RemoveTreeTest, PathsThatClimbRemoveNothing) {
  drive.MakeFolder("A/B");
  drive.MakeFile("A/B/FILE");
  for (const char* path : {"T:\\", "T:", "T:\\A\\..", "T:\\A\\B\\..\\..",
                           "T:\\.", "T:\\A\\\\B", "T:\\A\\"}) {
    EXPECT_EQ(RemoveDirectoryTree(path), 0) << path;
    EXPECT_TRUE(drive.Exists("A/B/FILE")) << path;
  }
}

// Deeper than MS-DOS keeps searches for: the whole tree goes.
TEST_F(RemoveTreeTest, TreesOfAnyDepth) {
  std::string deep = "OLD";
  for (int level = 0; level < 80; ++level) deep += "/D";
  drive.MakeFolder(deep);
  for (size_t end = deep.size(); end > 3; end -= 2) {
    drive.MakeFile(deep.substr(0, end) + "/FILE");
    drive.MakeFile(deep.substr(0, end) + "/ZZZ");
  }
  EXPECT_EQ(RemoveDirectoryTree("T:\\OLD"), 0);
  EXPECT_FALSE(drive.Exists("OLD"));
}

// Without root's powers (and in a tree of the user's own): a read-only
// directory is made writable to empty it; one that cannot be read keeps
// its contents.
TEST_F(RemoveTreeTest, ReadOnlyAndUnreadableDirectories) {
  chmod(drive.root().c_str(), 0777);
  WithoutPrivileges([&] {
    drive.MakeFolder("OLD/RO/IN");
    drive.MakeFile("OLD/RO/FILE");
    drive.MakeFolder("OLD/LOCKED");
    drive.MakeFile("OLD/LOCKED/SECRET");
    chmod(drive.HostPath("OLD/RO").c_str(), 0555);
    chmod(drive.HostPath("OLD/LOCKED").c_str(), 0);
    return RemoveDirectoryTree("T:\\OLD") == 0 && !drive.Exists("OLD/RO") &&
           drive.Exists("OLD/LOCKED");
  });
}

}  // namespace
}  // namespace zav
