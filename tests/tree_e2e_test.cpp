// The tree as users meet it: the real zav program in a tmux pane of 80x25,
// started in a fixture folder of its own (drive E:, with a second folder as
// drive F:), driven by keys and read back from the pane.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace {

using zav_test::ColumnOf;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;

const std::string kZav = ZAV_BINARY_DIR "/zav";

// zav started in "files" (E:); "other" is F:, HOME a folder of its own.
struct Zav {
  Zav()
      : session(80, 25,
                "cd " + dir.File("files") + " && HOME=" + dir.File("home") +
                    " ZAV_DRIVES='E:=" + dir.File("files") +
                    ";F:=" + dir.File("other") + "' " + kZav + "; echo $? > " +
                    dir.File("exit") + "; exec sleep 600") {}

  struct Fixture {
    Fixture(const TempDir& dir) {
      for (const char* folder :
           {"home", "files/Docs/Old", "files/Src", "other/Inbox"})
        std::filesystem::create_directories(dir.File(folder));
      std::ofstream(dir.File("files/Docs/Old/notes.txt")) << "notes";
      std::ofstream(dir.File("files/Src/main.c")) << "int main;";
    }
  };

  std::string Row(int row) { return session.Row(row); }
  bool RowHas(int row, const std::string& text, int column = -1) {
    return session.RowHas(row, text, column);
  }
  // The key, once zav waits for it; then waits until `done` holds.
  bool PressUntil(const std::string& key, const std::function<bool()>& done) {
    session.Press(key);
    return TmuxSession::WaitUntil(done);
  }
  bool PressUntil(const std::string& key, int row, const std::string& text,
                  int column = -1) {
    session.Press(key);
    return RowHas(row, text, column);
  }
  void Type(const std::string& text) { session.PressText(text); }

  TempDir dir;
  Fixture fixture{dir};
  TmuxSession session;
};

TEST(TreeEndToEnd, ChoosingMakingAndRemovingDirectories) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "T:Tree"));

  // T: the tree of E:, the listed root under the cursor.
  ASSERT_TRUE(zav.PressUntil("t", 5, "Tree=E:¥", 2)) << zav.Row(5);
  ASSERT_TRUE(zav.session.Idle());  // the screen read at once below
  EXPECT_TRUE(zav.RowHas(24, "W:書出"));
  EXPECT_EQ(ColumnOf(zav.Row(3), "どの ディレクトリ にしますか？"), 5);
  EXPECT_EQ(ColumnOf(zav.Row(7), "├──DOCS"), 2) << zav.Row(7);
  EXPECT_EQ(ColumnOf(zav.Row(8), "│  └──OLD"), 2) << zav.Row(8);
  EXPECT_EQ(ColumnOf(zav.Row(9), "└──SRC"), 2) << zav.Row(9);

  // Moving shows the cursor directory's files in the box; RETURN lists it.
  ASSERT_TRUE(zav.PressUntil("Down", 5, "Tree=E:¥DOCS¥", 2));
  ASSERT_TRUE(zav.PressUntil("Down", 5, "Tree=E:¥DOCS¥OLD¥", 2));
  ASSERT_TRUE(zav.RowHas(6, "NOTES.TXT", 51));
  ASSERT_TRUE(zav.PressUntil("Enter", 1, "Archive File: E:¥DOCS¥OLD¥*.*", 3));
  ASSERT_TRUE(zav.RowHas(7, "NOTES   .TXT", 2));

  // K on the tree makes a directory below the cursor's; the tree shows it.
  ASSERT_TRUE(zav.PressUntil("F8", 5, "Tree=E:¥DOCS¥OLD¥", 2));
  ASSERT_TRUE(zav.PressUntil("Up", 5, "Tree=E:¥DOCS¥", 2));
  ASSERT_TRUE(zav.PressUntil("k", 10, "[ ﾃﾞｨﾚｸﾄﾘ名 ]"));
  zav.Type("new");
  zav.session.Press("Enter");
  ASSERT_TRUE(zav.RowHas(8, "│  ├──NEW", 2)) << zav.Row(8);
  EXPECT_TRUE(std::filesystem::is_directory(zav.dir.File("files/Docs/NEW")));

  // D asks twice; the listed directory goes with its parent, and ESC comes
  // back to the nearest directory that is left.
  ASSERT_TRUE(zav.PressUntil("d", 10, " 削 除 ＯＫ ? "));
  ASSERT_TRUE(zav.PressUntil("y", 10, "本当にいいの ?"));
  ASSERT_TRUE(zav.PressUntil("y", 7, "└──SRC", 2)) << zav.Row(7);
  EXPECT_FALSE(std::filesystem::exists(zav.dir.File("files/Docs")));
  ASSERT_TRUE(zav.PressUntil("Escape", 1, "Archive File: E:¥*.*", 3));
  ASSERT_TRUE(zav.RowHas(6, "SRC¥", 2));
}

TEST(TreeEndToEnd, AnotherDriveAndBack) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "T:Tree"));
  ASSERT_TRUE(zav.PressUntil("t", 5, "Tree=E:¥", 2));
  ASSERT_TRUE(zav.PressUntil("l", 10, "[ ドライブ ]"));
  // The letter moves the highlight (DRV_CR is on), RETURN confirms.
  ASSERT_TRUE(zav.PressUntil("f", [&] {
    return std::regex_search(zav.session.Capture(true)[12],
                             std::regex(R"(\x1b\[[0-9;]*7m[^ ]*F)"));
  }));
  ASSERT_TRUE(zav.PressUntil("Enter", 5, "Tree=F:¥", 2));
  EXPECT_TRUE(zav.RowHas(1, "Archive File: F:¥*.*", 3));
  EXPECT_TRUE(zav.RowHas(7, "└──INBOX", 2));
  // ESC: back in the listing of E:, the header as it was.
  ASSERT_TRUE(zav.PressUntil("Escape", 1, "Archive File: E:¥*.*", 3));
  ASSERT_TRUE(zav.RowHas(24, "T:Tree"));
  EXPECT_TRUE(zav.RowHas(6, "DOCS¥", 2));
}

}  // namespace
