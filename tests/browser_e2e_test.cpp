// The directory browser as users meet it: the real zav program in a tmux
// pane of 80x25, started in a fixture folder of its own (mapped as drive
// E:), driven by keys and read back from the pane.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace {

using zav_test::ColumnOf;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;

// stty -a of a terminal, by its device.
std::string RunStty(const std::string& tty) {
  std::string out;
  FILE* pipe = popen(("stty -a -F " + tty).c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, got);
  pclose(pipe);
  return out;
}

const std::string kZav = ZAV_BINARY_DIR "/zav";

void WriteFile(const std::string& path, size_t size) {
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// zav started in the fixture's "files" folder, which is drive E:; HOME is
// a folder of its own, so C: holds nothing of the fixture. zav's process
// id goes to a file ("pid"), and so do the terminal's modes before and
// after it ("stty", "stty-after") and its exit code; nothing is printed
// after zav, so the pane keeps what zav left on it.
struct Zav {
  explicit Zav(const std::string& arguments = "")
      : session(80, 25,
                "cd " + dir.File("files") + " && stty -a > " +
                    dir.File("stty") + " && HOME=" + dir.File("home") +
                    " ZAV_DRIVES='E:=" + dir.File("files") +
                    "' sh -c 'echo $$ > " + dir.File("pid") + "; exec " + kZav +
                    arguments + "'; echo $? > " + dir.File("exit") +
                    "; stty -a > " + dir.File("stty-after") +
                    "; exec sleep 600") {}

  // The fixture has to exist before the pane starts.
  struct Fixture {
    Fixture(const TempDir& dir) {
      std::filesystem::create_directories(dir.File("home"));
      std::filesystem::create_directories(dir.File("files/Docs"));
      WriteFile(dir.File("files/Docs/inner.txt"), 3);
      WriteFile(dir.File("files/A.COM"), 5);
      WriteFile(dir.File("files/README.TXT"), 1234);
      WriteFile(dir.File("files/X.C"), 77);
      WriteFile(dir.File("files/日記.txt"), 4321);
      for (int i = 1; i <= 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "files/FILL%02d.DAT", i);
        WriteFile(dir.File(name), i);
      }
    }
  };

  std::vector<std::string> Pane() { return session.Capture(); }
  std::string Row(int row) { return session.Row(row); }
  bool RowHas(int row, const std::string& text, int column = -1) {
    return session.RowHas(row, text, column);
  }
  // The row on which an entry's name stands (-1 when none does).
  int RowOf(const std::string& name) {
    std::vector<std::string> pane = Pane();
    for (int row = 6; row < static_cast<int>(pane.size()) - 1; ++row)
      if (pane[row].find(name) != std::string::npos) return row;
    return -1;
  }
  bool Exited(std::string* code) {
    bool done = TmuxSession::WaitUntil(
        [&] { return !ReadFile(dir.File("stty-after")).empty(); });
    *code = ReadFile(dir.File("exit"));
    return done;
  }
  pid_t Pid() {
    TmuxSession::WaitUntil([&] { return !ReadFile(dir.File("pid")).empty(); });
    return std::atoi(ReadFile(dir.File("pid")).c_str());
  }
  // The terminal's modes before zav, and now.
  std::string SttyBefore() { return ReadFile(dir.File("stty")); }
  std::string SttyNow() { return RunStty(session.Format("#{pane_tty}")); }
  void Key(const std::string& key) { session.Press(key); }

  TempDir dir;
  Fixture fixture{dir};
  TmuxSession session;
};

TEST(BrowserEndToEnd, BrowsingAFolderAndQuitting) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "L:装置")) << zav.Row(0);
  ASSERT_TRUE(zav.RowHas(5, "25 Files"));
  ASSERT_TRUE(zav.session.Idle());  // the screen read at once below

  // The header: the listed path and the drive's free space.
  EXPECT_EQ(ColumnOf(zav.Row(1), "Archive File: E:¥*.*"), 3);
  std::smatch free;
  std::string path_row = zav.Row(1);
  ASSERT_TRUE(std::regex_search(path_row, free,
                                std::regex("Free: +([0-9]{1,3}(,[0-9]{3})*[KMGT]?)│")))
      << path_row;
  EXPECT_EQ(ColumnOf(path_row, free[1].str() + "│"),
            78 - static_cast<int>(free[1].length()));
  EXPECT_EQ(ColumnOf(zav.Row(5), "Page : 1/1"), 54);
  EXPECT_EQ(ColumnOf(zav.Row(5), "Sort : P"), 70);

  // Two columns: directories first, then the read order; the Japanese
  // name in its columns like the others.
  EXPECT_EQ(ColumnOf(zav.Row(6), "DOCS¥           <DIR>"), 2) << zav.Row(6);
  int readme = zav.RowOf("README  .TXT");
  ASSERT_GT(readme, 6);
  EXPECT_NE(zav.Row(readme).find("README  .TXT     1234 "), std::string::npos);
  int diary = zav.RowOf("日記    .TXT");
  ASSERT_GT(diary, 6);
  EXPECT_EQ(ColumnOf(zav.Row(diary), "日記    .TXT     4321 "), 42);
  // Entry 17 (FILL16) heads the second column.
  EXPECT_EQ(ColumnOf(zav.Row(6), "FILL16  .DAT       16 "), 42);

  // Cursor and marks: DOWN to A.COM, SPACE marks it and moves on.
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "       5", 54));
  zav.Key("Space");
  ASSERT_TRUE(zav.RowHas(4, " ﾏｰｸ :    1 Files           5 Bytes", 2));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_EQ(ColumnOf(zav.Row(zav.RowOf("A       .COM")), ">A       .COM"), 1);

  // The sort menu: by extension, directories still first.
  zav.Key("s");
  ASSERT_TRUE(zav.RowHas(10, "[ ソート ]"));
  zav.Key("e");
  ASSERT_TRUE(zav.RowHas(5, "Sort : E", 70));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_EQ(ColumnOf(zav.Row(8), "X       .C         77"), 2);  // .CX.C
  EXPECT_EQ(ColumnOf(zav.Row(9), "FILL01  .DAT"), 2);

  // F with a pattern lists the matching names only.
  zav.Key("f");
  ASSERT_TRUE(zav.RowHas(10, "[ 検索ﾌｧｲﾙ名 ]"));
  zav.Key("Home");  // empties the field
  zav.session.PressText("*.txt");
  zav.Key("Enter");
  ASSERT_TRUE(zav.RowHas(1, "Archive File: E:¥*.TXT", 3));
  ASSERT_TRUE(zav.RowHas(5, "2 Files"));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_EQ(zav.RowOf("A       .COM"), -1);
  zav.Key("f");
  ASSERT_TRUE(zav.RowHas(10, "[ 検索ﾌｧｲﾙ名 ]"));
  zav.Key("Home");
  zav.session.PressText("*.*");
  zav.Key("Enter");
  ASSERT_TRUE(zav.RowHas(5, "25 Files"));

  // RETURN into the folder, BS back with the cursor on it.
  zav.Key("Down");
  ASSERT_TRUE(zav.RowHas(3, "       5", 54));
  zav.Key("<");  // SHIFT + ',': the first entry
  ASSERT_TRUE(zav.RowHas(3, "<DIR>", 57));
  zav.Key("Enter");
  ASSERT_TRUE(zav.RowHas(1, "Archive File: E:¥DOCS¥*.*", 3));
  EXPECT_TRUE(zav.RowHas(6, "親 ﾃﾞｨﾚｸﾄﾘ", 3));
  EXPECT_TRUE(zav.RowHas(7, "INNER   .TXT        3", 2));
  zav.Key("BSpace");
  ASSERT_TRUE(zav.RowHas(1, "Archive File: E:¥*.*", 3));
  ASSERT_TRUE(zav.session.Idle());
  std::vector<std::string> coloured = zav.session.Capture(true);
  EXPECT_NE(coloured[6].find("\x1b[7m"), std::string::npos) << coloured[6];
  EXPECT_TRUE(zav.RowHas(3, "<DIR>", 57));

  // Column modes: row 7 holds A.COM in the first column and, from the
  // second column on, entry 18 (FILL16).
  const std::pair<const char*, const char*> modes[] = {
      {"1", "^  A       \\.COM        5 ..-..-.. ..:..:..$"},
      {"3", "^  A       \\.COM        5       FILL16  \\.DAT       16$"},
      {"5", "^  A       \\.COM    FILL16  \\.DAT$"},
      {"2", "^  A       \\.COM        5 ..-..-.. ..:..    FILL16  \\.DAT"},
  };
  for (auto [key, form] : modes) {
    zav.Key(key);
    std::regex row7(form);
    EXPECT_TRUE(TmuxSession::WaitUntil([&] {
      return std::regex_search(zav.Row(7), row7);
    })) << key
        << ": " << zav.Row(7);
  }

  // Q: the header stays with the farewell, the prompt goes to row 5.
  zav.Key("q");
  std::string code;
  ASSERT_TRUE(zav.Exited(&code));
  EXPECT_EQ(code, "0\n");
  EXPECT_TRUE(zav.RowHas(3, "また、あなたに"));
  ASSERT_TRUE(zav.session.Drawn());
  std::vector<std::string> pane = zav.Pane();
  EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5);
  for (int row = 5; row < 25; ++row) EXPECT_EQ(pane[row], "") << row;
  EXPECT_EQ(zav.session.Format("#{cursor_x},#{cursor_y}"), "0,5");
  EXPECT_EQ(zav.SttyBefore(), ReadFile(zav.dir.File("stty-after")));
}

TEST(BrowserEndToEnd, AStartPathNamingNothingEndsWithExitCode2) {
  Zav zav(" NOSUCH.TXT");
  std::string code;
  ASSERT_TRUE(zav.Exited(&code));
  EXPECT_EQ(code, "2\n");
  EXPECT_TRUE(zav.RowHas(3, " 書庫が見つかりません｡ ", 5)) << zav.Row(3);
}

TEST(BrowserEndToEnd, FollowsTheTerminalsSize) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "L:装置"));
  zav.Key(">");  // the last entry, 日記.txt: 4321 bytes
  ASSERT_TRUE(zav.RowHas(3, "    4321", 54));

  zav.session.Resize(120, 40);
  ASSERT_TRUE(zav.RowHas(39, "L:装置", 4)) << zav.Row(39);
  ASSERT_TRUE(zav.session.Idle());
  std::vector<std::string> pane = zav.Pane();
  ASSERT_EQ(pane.size(), 40u);
  for (int row = 31; row < 39; ++row) EXPECT_EQ(pane[row], "") << row;
  EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5);
  EXPECT_EQ(ColumnOf(pane[5], "Page : 1/1"), 54);
  EXPECT_EQ(ColumnOf(pane[3], "    4321"), 54);
  // 32 list rows: the 25 entries stand in one column, the cursor on the
  // last.
  EXPECT_EQ(zav.RowOf("日記    .TXT"), 30);
  std::vector<std::string> coloured = zav.session.Capture(true);
  EXPECT_NE(coloured[30].find("\x1b[7m"), std::string::npos) << coloured[30];

  zav.session.Resize(80, 25);
  ASSERT_TRUE(zav.RowHas(24, "L:装置", 4));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_TRUE(zav.RowHas(6, "FILL16  .DAT", 42));
  EXPECT_EQ(ColumnOf(zav.Row(3), "    4321"), 54);

  // Too small: one line until it is large enough again; keys typed
  // meanwhile do nothing.
  zav.session.Resize(60, 15);
  ASSERT_TRUE(zav.RowHas(0, "zav needs a terminal of 80x20 or more; this"));
  ASSERT_TRUE(zav.session.Idle());
  pane = zav.Pane();
  for (int row = 1; row < 15; ++row) EXPECT_EQ(pane[row], "") << row;
  zav.Key("q");
  ASSERT_TRUE(zav.session.KeyDropped());
  zav.session.Resize(80, 25);
  ASSERT_TRUE(zav.RowHas(24, "L:装置", 4));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_EQ(ColumnOf(zav.Row(3), "    4321"), 54);
  zav.Key("q");
  std::string code;
  ASSERT_TRUE(zav.Exited(&code));
  EXPECT_EQ(code, "0\n");
}

// tmux reports SHIFT only with keys: after a shifted key the labels stay
// those without SHIFT, and F1 acts as the label under it says.
TEST(BrowserEndToEnd, ShiftedKeysLeaveTheUnshiftedLabels) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "L:装置", 4));
  zav.Key("S-Down");  // a page on: the last entry, 日記.txt
  ASSERT_TRUE(zav.RowHas(3, "    4321", 54));
  EXPECT_FALSE(zav.session.WaitForText("J:確定", 300)) << zav.Row(24);
  EXPECT_EQ(ColumnOf(zav.Row(24), "L:装置"), 4);
}

// Stopped with SIGTSTP, zav gives the terminal back as it found it, its
// header left above the shell's lines; continued, it takes the terminal
// again, draws its screen and answers keys.
TEST(BrowserEndToEnd, StopAndContinue) {
  Zav zav;
  ASSERT_TRUE(zav.RowHas(24, "L:装置", 4));
  pid_t pid = zav.Pid();
  ASSERT_GT(pid, 0);
  EXPECT_NE(zav.SttyNow(), zav.SttyBefore());  // raw while it runs

  ASSERT_TRUE(zav.session.Idle());  // stopped while it waits for a key
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return zav.SttyNow() == zav.SttyBefore(); }));
  ASSERT_TRUE(zav.session.Drawn());
  EXPECT_EQ(zav.session.Format("#{cursor_flag} #{cursor_x},#{cursor_y}"),
            "1 0,5");
  std::vector<std::string> pane = zav.Pane();
  EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5);
  for (int row = 5; row < 25; ++row) EXPECT_EQ(pane[row], "") << row;

  zav.session.ExpectNewKeyWait();
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(zav.RowHas(24, "L:装置", 4));
  EXPECT_TRUE(zav.RowHas(6, "DOCS¥", 2));
  ASSERT_TRUE(zav.session.Idle());
  EXPECT_NE(zav.SttyNow(), zav.SttyBefore());
  EXPECT_EQ(zav.session.Format("#{cursor_flag}"), "0");
  zav.Key("Down");
  EXPECT_TRUE(zav.RowHas(3, "       5", 54));
  zav.Key("q");
  std::string code;
  ASSERT_TRUE(zav.Exited(&code));
  EXPECT_EQ(code, "0\n");
}

}  // namespace
