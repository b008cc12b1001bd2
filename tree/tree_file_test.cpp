// The tree file byte for byte, and when a load trusts it.
#include "tree/tree_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "platform/msdos/temp_drive.h"
#include "tree/tree_test_support.h"

namespace zav {
namespace {

using dos::testing::TempDrive;
using Rows = std::vector<std::string>;
using namespace std::string_literals;

// A 16-byte record as the file holds it.
std::string Record(const std::string& name, uint8_t level) {
  std::string record = name;
  record.resize(15, '\0');
  return record + static_cast<char>(level);
}

struct TreeFileTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetTreeState();
    ListedPath("T:\\*.*");
  }
  void TearDown() override { ResetTreeState(); }

  // A (holding A1 and A2) and B.
  void MakeFourDirectories() {
    drive.MakeFolder("A/A1");
    drive.MakeFolder("A/A2");
    drive.MakeFolder("B");
  }
  std::string TreeFile() { return drive.ReadFile("FDTREE.DAT"); }

  TempDrive drive{'T'};
};

TEST_F(TreeFileTest, ARootWithoutSubdirectories) {
  LoadTestTree();
  WriteTreeFile(Always);
  EXPECT_EQ(TreeFile(), "T:\\ \r\n\x1A\0\0\0"s);
}

TEST_F(TreeFileTest, TextLinesRecordsAndEnd) {
  MakeFourDirectories();
  drive.MakeFolder("A/A1/DEEP");
  LoadTestTree();
  WriteTreeFile(Always);
  EXPECT_EQ(TreeFile(),
            "T:\\ \r\n"
            "|--A \r\n"
            "|  |--A1 \r\n"
            "|  |  |--DEEP \r\n"
            "|  |--A2 \r\n"
            "|--B \r\n"
            "\x1A\0"s +
                Record("A", 0x01) + Record("A1", 0x02) + Record("DEEP", 0x83) +
                Record("A2", 0x82) + Record("B", 0x81) + "\0\0"s);
}

// A tree file that exists is trusted: it is read, not walked, with its
// flags and its current entry (FOO, not FOOBAR, whichever comes first).
TEST_F(TreeFileTest, AnExistingTreeFileIsRead) {
  drive.MakeFile("FDTREE.DAT", "any text\x1A\0"s + Record("FOOBAR", 0x01) +
                                   Record("FOO", 0x81) + Record("IN", 0x82) +
                                   "\0\0"s);
  ListedPath("T:\\FOO\\*.*");
  EXPECT_EQ(LoadTestTree(), 3);
  EXPECT_EQ(TreeRows(), (Rows{"01 FOOBAR", "81 FOO", "82 IN"}));
  EXPECT_EQ(TreeCurrent, 2);
  ListedPath("T:\\FOO\\IN\\*.*");
  LoadTestTree();
  EXPECT_EQ(TreeCurrent, 3);

  // Unless a rescan is asked for; the rewrite then holds the walk.
  drive.MakeFolder("REAL");
  TreeRescanRequested = 1;
  EXPECT_EQ(LoadTestTree(), 1);
  EXPECT_EQ(TreeRows(), (Rows{"81 REAL"}));
  WriteTreeFile(IfPresent);
  EXPECT_EQ(TreeFile(),
            "T:\\ \r\n|--REAL \r\n\x1A\0"s + Record("REAL", 0x81) + "\0\0"s);
}

// Only W creates a tree file; IfPresent leaves a drive without one as it
// is.
TEST_F(TreeFileTest, IfPresentCreatesNoFile) {
  LoadTestTree();
  WriteTreeFile(IfPresent);
  EXPECT_FALSE(drive.Exists("FDTREE.DAT"));
}

// Files that cannot be trusted lead to a walk, and the tree shows each
// directory once, as the walk finds it.
TEST_F(TreeFileTest, UntrustedFilesAreWalkedInstead) {
  const std::string good = Record("A", 0x01) + Record("A1", 0x02);
  const struct {
    const char* why;
    std::string contents;
  } cases[] = {
      {"empty", ""},
      {"garbage without 1Ah", std::string(300, '\xFF')},
      {"nothing after 1Ah", "T:\\ \r\n\x1A"s},
      {"no record and no end", "\x1A\0"s},
      {"cut in its records",
       "\x1A\0"s + good + Record("A2", 0x82).substr(0, 7)},
      {"no end record", "\x1A\0"s + good},
      {"a name without NUL", "\x1A\0"s + "ABCDEFGHIJKLMNO\x01" + "\0\0"s},
      {"depth 0", "\x1A\0"s + Record("A", 0x00) + "\0\0"s},
      {"depth 13", "\x1A\0"s + Record("A", 0x0D) + "\0\0"s},
      {"a depth skipped",
       "\x1A\0"s + Record("A", 0x01) + Record("X", 0x03) + "\0\0"s},
      {"first record below depth 1", "\x1A\0"s + Record("A1", 0x02) + "\0\0"s},
      {"a backslash in a name", "\x1A\0"s + Record("..\\..", 0x01) + "\0\0"s},
      {"a dot name", "\x1A\0"s + Record("..", 0x01) + "\0\0"s},
      {"a cut double-byte name", "\x1A\0"s + Record("\x95", 0x01) + "\0\0"s},
      {"a path too long",
       "\x1A\0"s + Record("LEVEL001.EXT", 0x01) + Record("LEVEL002.EXT", 0x02) +
           Record("LEVEL003.EXT", 0x03) + Record("LEVEL004.EXT", 0x04) +
           Record("LEVEL005.EXT", 0x05) + Record("LEVEL006.EXT", 0x06) +
           "\0\0"s},
  };
  drive.MakeFolder("REAL/INNER");
  ListedPath("T:\\REAL\\INNER\\*.*");
  for (const auto& c : cases) {
    drive.MakeFile("FDTREE.DAT", c.contents);
    LoadTestTree();
    EXPECT_EQ(TreeRows(), (Rows{"81 REAL", "82 INNER"})) << c.why;
    EXPECT_EQ(TreeCurrent, 2) << c.why;
  }
}

// More records than the table holds: the file is not trusted, and the walk
// fills what the table holds.
TEST_F(TreeFileTest, MoreRecordsThanTheTableHolds) {
  MakeFourDirectories();
  LoadTestTree();
  WriteTreeFile(Always);
  drive.MakeFolder("C");
  EXPECT_EQ(LoadTestTree('T', 5), 3);
  EXPECT_EQ(TreeRows(), (Rows{"81 A", "02 A1", "82 A2"}));
  EXPECT_EQ(LoadTestTree('T', 6), 4);
  EXPECT_EQ(TreeRows(), (Rows{"01 A", "02 A1", "82 A2", "81 B"}));
}

}  // namespace
}  // namespace zav
