#include "dirbrowser/copy_move.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/list_test_support.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/headless.h"
#include "platform/sjis.h"
#include "tree/tree_table.h"

namespace zav {
namespace {

using namespace zav::testing;
using Names = std::vector<std::string>;

const Key kYes = Letter('Y'), kNo = Letter('N');

// A's comment, as the comment file holds it.
const std::string kLineOfA =
    "A        TXT         3 95-05-01   12:34   the comment of A\r\n";

struct CopyMoveTest : BrowserTest {
  void SetUp() override {
    BrowserTest::SetUp();
    ResetTreeState();
    if (drive.Exists("A.TXT")) return;  // made once per test
    drive.MakeFolder("DEST");
    MakeFile("A.TXT", "aaa");
    MakeFile("B.TXT", "bbbb");
    MakeFile("RO.TXT", "read only");
    ASSERT_EQ(dos::SetAttributes("T:\\RO.TXT", dos::kAttrReadOnly), 0);
    drive.MakeFile("_FILES.ZAV", kLineOfA);
    // DEST\ A.TXT B.TXT RO.TXT _FILES.ZAV
  }
  void TearDown() override {
    ResetTreeState();
    BrowserTest::TearDown();
  }
  // The keys that choose T:\DEST\ (the drive's letter and RETURN, then in
  // the tree, whose cursor starts on the root, the listed directory) or the
  // root of a drive.
  std::vector<Key> IntoDest() { return {Letter('T'), kReturn, kDown, kReturn}; }
  std::vector<Key> IntoRootOf(char letter) {
    return {Letter(letter), kReturn, kReturn};
  }
  int Attributes(const char* path) { return dos::GetAttributes(path); }

  dos::testing::TempDrive other{'U'};
};

TEST_F(CopyMoveTest, CopyKeepsTheSourcesAttributesAndCarriesComments) {
  // A.TXT and the read-only RO.TXT marked.
  Press({kDown, kSpace, kDown, kSpace, Letter('C')});
  Press(IntoDest());
  EXPECT_FALSE(Browse());  // at the pop-up
  // Each file's line: COPY's output from column 30.
  EXPECT_EQ(Row(3),
            "･Copy  File  : A.TXT" + std::string(18, ' ') + "1 file(s) copied");
  EXPECT_EQ(Row(4), "･Copy  File  : RO.TXT" + std::string(17, ' ') +
                        "1 file(s) copied");
  EXPECT_EQ(drive.ReadFile("DEST/A.TXT"), "aaa");
  EXPECT_EQ(drive.ReadFile("DEST/RO.TXT"), "read only");
  EXPECT_EQ(Attributes("T:\\A.TXT"), dos::kAttrArchive);
  EXPECT_EQ(Attributes("T:\\RO.TXT"), dos::kAttrArchive | dos::kAttrReadOnly);
  EXPECT_EQ(drive.ReadFile("DEST/_FILES.ZAV"), kLineOfA);

  // After the pop-up the page is drawn again as it was, marks and all.
  BrowserTest::SetUp();
  ASSERT_EQ(dos::Delete("T:\\DEST\\_FILES.ZAV"), 0);
  Press({kDown, kSpace, kDown, kSpace, Letter('C')});
  Press(IntoDest());
  Press({kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(MarkedCount, 2u);
  EXPECT_EQ(Cursor, 4);
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_EQ(Row(6).substr(0, 8), "  DEST¥");
}

TEST_F(CopyMoveTest, FilesWithoutCommentsOrCopiesThatFailCarryNone) {
  // B.TXT alone, no comment: no comment file is left behind.
  Press({kDown, kDown, Letter('C')});
  Press(IntoDest());
  Press({kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(drive.ReadFile("DEST/B.TXT"), "bbbb");
  EXPECT_FALSE(drive.Exists("DEST/_FILES.ZAV"));

  // A.TXT into its own directory, and onto a read-only file: the copies
  // fail, and no comment line says otherwise.
  drive.MakeFile("DEST/A.TXT", "old");
  ASSERT_EQ(dos::SetAttributes("T:\\DEST\\A.TXT", dos::kAttrReadOnly), 0);
  for (const std::vector<Key>& target : {IntoRootOf('T'), IntoDest()}) {
    BrowserTest::SetUp();
    Press({kDown, Letter('C')});
    Press(target);
    Press({kSpace});
    EXPECT_FALSE(Browse());
    EXPECT_EQ(drive.ReadFile("_FILES.ZAV"), kLineOfA);
    EXPECT_FALSE(drive.Exists("DEST/_FILES.ZAV"));
  }
  EXPECT_EQ(drive.ReadFile("DEST/A.TXT"), "old");
  EXPECT_EQ(drive.ReadFile("A.TXT"), "aaa");
}

TEST_F(CopyMoveTest, MovingOnTheDriveRenamesAndNeverReplaces) {
  drive.MakeFile("DEST/B.TXT", "another B");
  Press({kDown, kSpace, kSpace, Letter('M')});  // A.TXT and B.TXT
  Press(IntoDest());
  EXPECT_FALSE(Browse());  // at the pop-up
  EXPECT_EQ(Row(3), "･Move File : A.TXT");
  EXPECT_EQ(Row(4), "･Move File : B.TXT              移動 に 失敗.");
  EXPECT_EQ(drive.ReadFile("DEST/A.TXT"), "aaa");
  EXPECT_EQ(drive.ReadFile("DEST/B.TXT"), "another B");
  EXPECT_EQ(drive.ReadFile("B.TXT"), "bbbb");
  EXPECT_FALSE(drive.Exists("A.TXT"));
  // The moved file's comment goes with it; the source's file stays.
  EXPECT_EQ(drive.ReadFile("DEST/_FILES.ZAV"), kLineOfA);
  EXPECT_EQ(drive.ReadFile("_FILES.ZAV"), kLineOfA);

  // The directory read again, the cursor keeping its index; a moved file
  // keeps its attributes.
  BrowserTest::SetUp();
  Press({kDown, kDown, Letter('M')});  // RO.TXT
  Press(IntoDest());
  Press({kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ListNames(), (Names{"DEST\\", "B.TXT", "_FILES.ZAV"}));
  EXPECT_EQ(Cursor, 2);
  EXPECT_EQ(Attributes("T:\\DEST\\RO.TXT"),
            dos::kAttrArchive | dos::kAttrReadOnly);
  EXPECT_EQ(MarkedCount, 0u);
}

TEST_F(CopyMoveTest, ToAnotherDriveOnlyCompleteCopiesAreDeleted) {
  // No: every source stays, the copies are made, the marks kept.
  Press({kDown, kSpace, kSpace, Letter('M')});
  Press(IntoRootOf('U'));
  Press({kNo});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(other.ReadFile("A.TXT"), "aaa");
  EXPECT_EQ(other.ReadFile("B.TXT"), "bbbb");
  EXPECT_EQ(other.ReadFile("_FILES.ZAV"), kLineOfA);
  EXPECT_TRUE(drive.Exists("A.TXT"));
  EXPECT_TRUE(drive.Exists("B.TXT"));
  EXPECT_EQ(MarkedCount, 2u);

  // Yes: B.TXT cannot be copied over the read-only one there, so only A.TXT
  // (and the read-only RO.TXT) go.
  ASSERT_EQ(dos::SetAttributes("U:\\B.TXT", dos::kAttrReadOnly), 0);
  ASSERT_EQ(dos::Delete("U:\\A.TXT"), 0);
  BrowserTest::SetUp();
  Press({kDown, kSpace, kSpace, kSpace, Letter('M')});
  Press(IntoRootOf('U'));
  Press({kYes, kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(other.ReadFile("A.TXT"), "aaa");
  EXPECT_EQ(other.ReadFile("RO.TXT"), "read only");
  EXPECT_EQ(other.ReadFile("B.TXT"), "bbbb");
  EXPECT_EQ(ListNames(), (Names{"DEST\\", "B.TXT", "_FILES.ZAV"}));
  EXPECT_EQ(drive.ReadFile("B.TXT"), "bbbb");
}

// A move on one drive into a folder on another host file system: the
// listed folder is a link to one in /dev/shm (a tmpfs), DEST on the drive's
// own. The file is copied and deleted instead of renamed.
TEST_F(CopyMoveTest, AMoveAcrossFileSystemsOfOneDrive) {
  char shm[] = "/dev/shm/zav-move-XXXXXX";
  if (mkdtemp(shm) == nullptr) GTEST_SKIP() << "no /dev/shm";
  std::filesystem::path elsewhere(shm);
  std::ofstream(elsewhere / "C.TXT") << "on tmpfs";
  drive.MakeLink("SHM", shm);
  Press({kDown, Letter('M')});  // ..\ C.TXT: the cursor on C.TXT
  Press(IntoDest());
  EXPECT_FALSE(Browse("T:\\SHM\\*.*"));  // at the pop-up
  EXPECT_EQ(Row(3), "･Move File : C.TXT");
  EXPECT_EQ(drive.ReadFile("DEST/C.TXT"), "on tmpfs");
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "C.TXT"));
  std::filesystem::remove_all(elsewhere);
}

// A destination that takes no more than two bytes a file (the file-size
// limit standing in for a full disk): no copy is complete, nothing goes,
// and no half copy is left behind.
TEST_F(CopyMoveTest, AFullDestinationKeepsEverySource) {
  pid_t child = fork();
  if (child == 0) {
    struct rlimit limit = {2, 2};
    setrlimit(RLIMIT_FSIZE, &limit);
    Press({kDown, kSpace, kSpace, Letter('M')});  // A.TXT and B.TXT
    Press(IntoRootOf('U'));
    Press({kYes, kSpace});
    Browse();
    _exit(0);
  }
  int status;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(drive.ReadFile("A.TXT"), "aaa");
  EXPECT_EQ(drive.ReadFile("B.TXT"), "bbbb");
  EXPECT_TRUE(std::filesystem::is_empty(other.root()));  // no comment file
}

// Another drive letter for the same folder: COPY refuses to copy a file
// onto itself, and the move keeps the only copy there is.
TEST_F(CopyMoveTest, AMoveOntoItselfThroughAnotherDriveKeepsTheFile) {
  ASSERT_EQ(dos::MapDrive('V', drive.root()), 0);
  Press({kDown, Letter('M')});
  Press(IntoRootOf('V'));
  Press({kYes, kSpace});
  EXPECT_FALSE(Browse());
  dos::MapDrive('V', "");
  EXPECT_EQ(drive.ReadFile("A.TXT"), "aaa");
  EXPECT_EQ(drive.ReadFile("_FILES.ZAV"), kLineOfA);
}

TEST_F(CopyMoveTest, NothingOnADirectoryAndACancelledChoice) {
  Press({Letter('C'), Letter('M')});  // the cursor on DEST\, nothing marked
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");

  BrowserTest::SetUp();
  Press({kDown, Letter('C'), kEsc, kDown, Letter('M'), Letter('T'), kReturn,
         kEsc});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_EQ(Cursor, 2);
  EXPECT_FALSE(drive.Exists("DEST/A.TXT"));
  EXPECT_TRUE(drive.Exists("B.TXT"));
}

}  // namespace
}  // namespace zav
