// The directory browser's file operations and comments as users meet
// them: the real zav in a tmux pane of 80x25 in a fixture folder (drive
// E:), driven key by key and read back from the pane and the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/tmux.h"

namespace {

using zav_test::ColumnOf;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;
using zav_test::WriteFile;

const std::string kZav = ZAV_BINARY_DIR "/zav";
const char* const kAnyKey = "《 好きなキーを押してネ 》";

// files/: DEST/, A.TXT (a comment in _FILES.ZAV), B.TXT, Long Name.txt.
struct Fixture {
  Fixture() {
    std::filesystem::create_directories(dir.File("home"));
    std::filesystem::create_directories(dir.File("files/DEST"));
    WriteFile(dir.File("files/A.TXT"), "aaa");
    WriteFile(dir.File("files/B.TXT"), "bbbb");
    WriteFile(dir.File("files/Long Name.txt"), "long");
    WriteFile(dir.File("files/_FILES.ZAV"),
              "A        TXT         3 95-05-01   12:34   first file\r\n");
  }
  TempDir dir;
};

struct Zav {
  explicit Zav(const Fixture& fixture)
      : fixture(fixture),
        session(80, 25,
                "cd " + fixture.dir.File("files") +
                    " && HOME=" + fixture.dir.File("home") +
                    " ZAV_DRIVES='E:=" + fixture.dir.File("files") +
                    "' sh -c 'echo $$ > " + fixture.dir.File("pid") +
                    "; exec " + kZav + "'; echo $? > " +
                    fixture.dir.File("exit") + "; exec sleep 600") {}

  bool RowHas(int row, const std::string& text, int column = -1) {
    return session.RowHas(row, text, column);
  }
  std::string Row(int row) { return session.Row(row); }
  bool Shows(const std::string& text) { return session.WaitForText(text); }
  void Key(const std::string& key) { session.Press(key); }
  void Answer(const std::string& text) { session.Answer(text); }
  bool Browsing() { return RowHas(24, "L:装置"); }
  // After C or M: E: taken in the drive selector, the tree's cursor moved
  // onto DEST and DEST chosen; true once the operation's pop-up waits.
  bool IntoDest() { return ChooseDest() && Shows(kAnyKey); }
  // The same up to the choice: the operation under way.
  bool ChooseDest() {
    if (!Shows("[ ドライブ ]")) return false;
    Key("Enter");
    if (!Shows("Tree=E:¥")) return false;
    Key("Down");
    if (!Shows("Tree=E:¥DEST¥")) return false;
    Key("Enter");
    return true;
  }
  // The browser's own message again, after a command's pop-up: the key
  // after it is not typed ahead of the browser's wait.
  bool Idle() { return RowHas(3, "どの ファイル を処理しますか？"); }
  std::string File(const std::string& name) {
    return ReadFile(fixture.dir.File("files/" + name));
  }
  bool Exists(const std::string& name) {
    return std::filesystem::exists(fixture.dir.File("files/" + name));
  }
  // Sends zav the signal; its exit status once it has ended.
  std::string EndBy(int sig) {
    kill(std::stoi(ReadFile(fixture.dir.File("pid"))), sig);
    std::string status;
    TmuxSession::WaitUntil([&] {
      status = ReadFile(fixture.dir.File("exit"));
      return !status.empty();
    });
    return status;
  }

  const Fixture& fixture;
  TmuxSession session;
};

// DEST\ A.TXT B.TXT LONGNA~1.TXT _FILES.ZAV, in one column; each DOWN waits
// for the cursor's size on row 3.
TEST(FileOpsEndToEnd, CopyMoveCommentRenameAndDelete) {
  Fixture fixture;
  Zav zav(fixture);
  ASSERT_TRUE(zav.Browsing());
  zav.Key("1");
  // The comment of A.TXT from column 45 of its row.
  ASSERT_TRUE(zav.RowHas(7, "first file", 45)) << zav.Row(7);

  // Mark A.TXT and B.TXT, copy them into DEST chosen on the tree.
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "       3", 54));
  zav.Key("Space");
  ASSERT_TRUE(zav.RowHas(3, "       4", 54));
  zav.Key("Space");
  ASSERT_TRUE(zav.RowHas(4, "ﾏｰｸ :    2 Files", 3));
  zav.Key("c");
  ASSERT_TRUE(zav.IntoDest());
  EXPECT_EQ(ColumnOf(zav.Row(3), "･Copy  File  : A.TXT"), 0) << zav.Row(3);
  EXPECT_EQ(ColumnOf(zav.Row(3), "1 file(s) copied"), 38) << zav.Row(3);
  EXPECT_EQ(ColumnOf(zav.Row(4), "･Copy  File  : B.TXT"), 0) << zav.Row(4);
  zav.Key("Space");
  ASSERT_TRUE(zav.Idle());
  ASSERT_TRUE(zav.RowHas(4, "ﾏｰｸ :    2 Files", 3));  // the marks stay
  EXPECT_EQ(zav.File("DEST/A.TXT"), "aaa");
  EXPECT_EQ(zav.File("DEST/B.TXT"), "bbbb");
  EXPECT_EQ(zav.File("DEST/_FILES.ZAV").substr(42), "first file\r\n");

  // Move the long name (the cursor is on it, SPACE having moved it there)
  // into DEST: it keeps its name there.
  zav.Key("Home");  // the marks go
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return zav.Row(4).find("ﾏｰｸ") == std::string::npos; }));
  zav.Key("m");
  ASSERT_TRUE(zav.IntoDest());
  EXPECT_EQ(ColumnOf(zav.Row(3), "･Move File : LONGNA~1.TXT"), 0) << zav.Row(3);
  zav.Key("Space");
  ASSERT_TRUE(zav.Idle());
  EXPECT_EQ(zav.File("DEST/Long Name.txt"), "long");
  EXPECT_FALSE(zav.Exists("Long Name.txt"));

  // A comment for B.TXT in place (RIGHT in one column); Q writes it. The
  // cursor kept its index, on _FILES.ZAV now.
  ASSERT_TRUE(zav.RowHas(8, "B       .TXT", 2)) << zav.Row(8);
  zav.Key("Up");
  ASSERT_TRUE(zav.RowHas(3, "       4", 54));
  zav.Key("Right");
  zav.session.PressText("second file");
  zav.Key("Enter");
  ASSERT_TRUE(zav.RowHas(8, "second file", 45));

  // Rename A.TXT to ABCDEFGHIJK: ABCDEFGH.IJK; its comment goes along.
  zav.Key("Up");
  ASSERT_TRUE(zav.RowHas(3, "       3", 54));
  zav.Key("r");
  ASSERT_TRUE(zav.Shows("[ 名前の変更 ]"));
  zav.Answer("abcdefghijk");
  ASSERT_TRUE(zav.RowHas(7, "ABCDEFGH.IJK", 2)) << zav.Row(7);
  EXPECT_TRUE(zav.RowHas(7, "first file", 45));

  // Delete it after the two questions.
  zav.Key("d");
  ASSERT_TRUE(zav.Shows("削 除 ＯＫ ?"));
  zav.Key("y");
  ASSERT_TRUE(zav.Shows("本当にいいの ?"));
  zav.Key("y");
  ASSERT_TRUE(zav.Shows(kAnyKey));
  EXPECT_EQ(ColumnOf(zav.Row(3), "･Delete File : ABCDEFGH.IJK"), 0);
  zav.Key("Space");
  ASSERT_TRUE(zav.Idle());
  EXPECT_FALSE(zav.Exists("ABCDEFGH.IJK"));

  zav.Key("q");
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return !ReadFile(fixture.dir.File("exit")).empty(); }));
  // The deleted file left no line; the comment of B.TXT is there.
  std::string comments = zav.File("_FILES.ZAV");
  EXPECT_EQ(comments.substr(0, 12), "B        TXT") << comments;
  EXPECT_EQ(comments.substr(42), "second file\r\n") << comments;
}

// The source of a copy is read-only while COPY reads it; a signal that
// ends zav meanwhile (a closed terminal, a kill) gives it its mode back.
TEST(FileOpsEndToEnd, ASignalInTheMiddleOfACopyLeavesTheSourcesMode) {
  for (int sig : {SIGTERM, SIGHUP}) {
    Fixture fixture;
    const std::string big = fixture.dir.File("files/BIG.BIN");
    WriteFile(big, "");
    // Sparse: nothing on the disk, and long to copy.
    std::filesystem::resize_file(big, uintmax_t{2} << 30);
    ASSERT_EQ(chmod(big.c_str(), 0640), 0);
    auto mode = [&] {
      struct stat st;
      return stat(big.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    Zav zav(fixture);
    ASSERT_TRUE(zav.Browsing());
    for (const char* size : {"       3", "       4", "2097152K"}) {
      zav.Key("Down");  // A.TXT, B.TXT, BIG.BIN
      ASSERT_TRUE(zav.RowHas(3, size)) << zav.Row(3);
    }
    zav.Key("c");
    ASSERT_TRUE(zav.ChooseDest());
    ASSERT_TRUE(TmuxSession::WaitUntil([&] { return (mode() & 0222) == 0; }))
        << "never read-only: " << std::oct << mode();
    EXPECT_EQ(zav.EndBy(sig), std::to_string(128 + sig) + "\n")
        << "the copy ended before the signal";
    EXPECT_EQ(mode(), 0640u) << sig;
    EXPECT_FALSE(zav.Exists("DEST/BIG.BIN"));  // the part copied went too
  }
}

}  // namespace
