// The terminal back end in a real terminal: the test driver runs in tmux
// panes of 80x25 and 80x40, and the panes show what it drew, in the right
// columns and colours; the keys tmux sends arrive as PC-98 key words; and
// the terminal is given back in cooked mode with the cursor shown, after a
// normal end and after SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <set>
#include <sstream>

#include "tests/support/tmux.h"

namespace {

using zav_test::ColumnOf;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;

const std::string kDriver = ZAV_BINARY_DIR "/terminal_driver";

// The driver in a pane, then its exit status and stty's view of the
// pane's terminal.
struct Driver {
  explicit Driver(int rows, const std::string& shell_first = "")
      : session(80, rows,
                shell_first + kDriver + " " + dir.File("log") + "; echo $? > " +
                    dir.File("status") + "; stty -a > " + dir.File("stty") +
                    "; exec sleep 600") {
    ready = TmuxSession::WaitUntil(
        [&] { return Log().find("ready ") != std::string::npos; });
    std::istringstream line(Log().substr(Log().find("ready ") + 6));
    line >> pid >> rows_shown;
  }
  std::string Log() { return ReadFile(dir.File("log")); }
  bool Logged(const std::string& text) {
    return TmuxSession::WaitUntil(
        [&] { return Log().find(text) != std::string::npos; });
  }
  // Waits until the pane's terminal has been looked at after the driver.
  std::string Stty() {
    TmuxSession::WaitUntil([&] {
      std::string stty = ReadFile(dir.File("stty"));
      return stty.find("icanon") != std::string::npos;
    });
    return ReadFile(dir.File("stty"));
  }

  TempDir dir;
  TmuxSession session;
  bool ready = false;
  int pid = 0;
  int rows_shown = 0;
};

void ExpectCooked(const std::string& stty) {
  std::istringstream words(stty);
  std::set<std::string> modes;
  for (std::string word; words >> word;) modes.insert(word);
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost", "ixon"})
    EXPECT_TRUE(modes.count(mode)) << mode << " in " << stty;
}

TEST(TerminalTmux, HeaderFrameAndLabelsInTheirColumns) {
  for (int rows : {25, 40}) {
    Driver driver(rows);
    ASSERT_TRUE(driver.ready) << rows;
    EXPECT_EQ(driver.rows_shown, rows);
    ASSERT_TRUE(driver.session.WaitForText("L:装置"));
    ASSERT_TRUE(driver.session.Drawn());  // the rest of the drawing too
    std::vector<std::string> pane = driver.session.Capture();
    ASSERT_EQ(pane.size(), static_cast<size_t>(rows));
    EXPECT_EQ(ColumnOf(pane[0], "【"), 2);
    EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5);
    EXPECT_EQ(ColumnOf(pane[0], "Version"), 21);
    EXPECT_EQ(ColumnOf(pane[0], "KEMLI ]"), 71);
    // NEC box glyphs are two columns, the half-width line one.
    EXPECT_EQ(pane[1].rfind("│ ", 0), 0u) << pane[1];
    EXPECT_EQ(ColumnOf(pane[1], "Archive File: C:¥WORK¥*.*"), 3);
    EXPECT_EQ(ColumnOf(pane[1], "12,345,678│"), 68);
    EXPECT_EQ(
        pane[2], "├" + [] {
          std::string line;
          for (int i = 0; i < 77; ++i) line += "─";
          return line;
        }() + "┤");
    EXPECT_EQ(ColumnOf(pane[3], "漢字テキストｶﾀｶﾅ"), 2);
    // Kanji two columns each, half-width katakana one.
    EXPECT_EQ(ColumnOf(pane[3], "ｶﾀｶﾅ" + std::string(60, ' ') + "│"), 14);
    EXPECT_EQ(pane[4].rfind("└", 0), 0u);
    EXPECT_EQ(ColumnOf(pane[4], "┘"), 78);
    // The pop-up frame of one-byte line characters.
    EXPECT_EQ(ColumnOf(pane[9], "┌──"), 20);
    EXPECT_EQ(ColumnOf(pane[9], "┐"), 59);
    EXPECT_EQ(ColumnOf(pane[10], "│ 《 好きなキーを押してネ 》"), 20);
    EXPECT_EQ(ColumnOf(pane[11], "└"), 20);
    EXPECT_EQ(ColumnOf(pane[11], "┘"), 59);
    EXPECT_EQ(ColumnOf(pane[12], "╭─╮╰─╯"), 20);
    // The key labels on the last row, five and five.
    const std::string& labels = pane[rows - 1];
    EXPECT_EQ(ColumnOf(labels, "L:装置 P:凍結"), 4);
    EXPECT_EQ(ColumnOf(labels, "D:削除    R:ﾘﾈｰﾑ"), 32);
    EXPECT_EQ(ColumnOf(labels, "Q:終了"), 70);
    EXPECT_EQ(driver.session.Format("#{alternate_on}"), "0");
  }
}

TEST(TerminalTmux, AttributesBecomeColours) {
  Driver driver(25);
  ASSERT_TRUE(driver.ready);
  ASSERT_TRUE(driver.session.WaitForText("L:装置"));
  ASSERT_TRUE(driver.session.Drawn());
  std::vector<std::string> pane = driver.session.Capture(true);
  // tmux shows the pane's attributes as SGR sequences of its own making.
  EXPECT_NE(pane[0].find("\x1b[7m 【"), std::string::npos) << pane[0];
  EXPECT_NE(pane[0].find("\x1b[92m  Version"), std::string::npos) << pane[0];
  // On black, white the bright one.
  EXPECT_NE(pane[1].find("\x1b[92m\x1b[40m│  Archive File: \x1b[97mC:"),
            std::string::npos)
      << pane[1];
  EXPECT_NE(pane[3].find("\x1b[93m漢字"), std::string::npos) << pane[3];
  EXPECT_NE(pane[10].find("\x1b[96m│"), std::string::npos) << pane[10];
  EXPECT_NE(pane[24].find("\x1b[4m\x1b[96mL:装置"), std::string::npos)
      << pane[24];
}

// ZAV_BACKGROUND=terminal: the terminal's own background and foreground.
TEST(TerminalTmux, TheTerminalsOwnBackgroundOnRequest) {
  Driver driver(25, "ZAV_BACKGROUND=terminal ");
  ASSERT_TRUE(driver.ready);
  ASSERT_TRUE(driver.session.WaitForText("L:装置"));
  ASSERT_TRUE(driver.session.Drawn());
  std::vector<std::string> pane = driver.session.Capture(true);
  EXPECT_NE(pane[1].find("\x1b[92m\x1b[49m│  Archive File: \x1b[39mC:"),
            std::string::npos)
      << pane[1];
  for (const std::string& row : pane)
    EXPECT_EQ(row.find("\x1b[40m"), std::string::npos) << row;
}

TEST(TerminalTmux, KeysArriveAsKeyWords) {
  Driver driver(25);
  ASSERT_TRUE(driver.ready);
  struct Key {
    std::vector<std::string> names;
    const char* logged;
  } keys[] = {
      {{"S-F1"}, "key 8200 1"},   {{"S-F2"}, "key 8300 1"},
      {{"S-F3"}, "key 8400 1"},   {{"S-F4"}, "key 8500 1"},
      {{"S-F5"}, "key 8600 1"},   {{"S-F6"}, "key 8700 1"},
      {{"S-F7"}, "key 8800 1"},   {{"S-F8"}, "key 8900 1"},
      {{"S-F9"}, "key 8A00 1"},   {{"S-F10"}, "key 8B00 1"},
      {{"F1"}, "key 6200 0"},     {{"Up"}, "key 3A00 0"},
      {{"Down"}, "key 3D00 0"},   {{"Left"}, "key 3B00 0"},
      {{"Right"}, "key 3C00 0"},  {{"S-Up"}, "key 3A00 1"},
      {{"PPage"}, "key 3700 0"},  {{"NPage"}, "key 3600 0"},
      {{"Home"}, "key 3E00 0"},   {{"IC"}, "key 3800 0"},
      {{"DC"}, "key 3900 0"},     {{"Escape"}, "key 001B 0"},
      {{"C-c"}, "key 2B03 0"},    {{"C-r"}, "key 1312 0"},
      {{"C-s"}, "key 1E13 0"},    {{"C-q"}, "key 1011 0"},
      {{"BSpace"}, "key 0E08 0"}, {{"Enter"}, "key 1C0D 0"},
      {{"Tab"}, "key 0F09 0"},    {{"BTab"}, "key 0F09 1"},
      {{"a"}, "key 1D61 0"},      {{"Z"}, "key 295A 1"},
  };
  for (const Key& key : keys) {
    driver.session.SendKeys(key.names);
    EXPECT_TRUE(driver.Logged(std::string(key.logged) + "\n"))
        << key.names[0] << "\n"
        << driver.Log();
  }
  driver.session.SendText("漢ｱ");
  EXPECT_TRUE(driver.Logged("key 008A 0\nkey 00BF 0\nkey 00B1 0\n"));
  driver.session.SendBytes("\x1b[23~");  // rxvt and Linux SHIFT+f·1
  EXPECT_TRUE(driver.Logged("key 00B1 0\nkey 8200 1\n"));
  driver.session.SendKeys({"F10"});
  ExpectCooked(driver.Stty());
}

TEST(TerminalTmux, TerminalIsGivenBackAtTheEnd) {
  Driver driver(25);
  ASSERT_TRUE(driver.ready);
  driver.session.SendKeys({"F10"});
  ExpectCooked(driver.Stty());
  ASSERT_TRUE(driver.session.Drawn());  // all the driver wrote at its end
  EXPECT_EQ(driver.session.Format("#{cursor_flag}"), "1");
  // The cursor is where the console text ended; the screen stays.
  EXPECT_EQ(driver.session.Format("#{cursor_x},#{cursor_y}"), "0,22");
  std::vector<std::string> pane = driver.session.Capture();
  EXPECT_EQ(pane[21], "bye");
  EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5);
}

// Every signal that ends the program gives the terminal back first: cooked
// modes, the cursor shown, and nothing below the header rows (no key
// labels where the shell's lines go).
TEST(TerminalTmux, TerminalIsGivenBackOnEverySignalThatEnds) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                  SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGRTMIN}) {
    Driver driver(25);
    ASSERT_TRUE(driver.ready);
    ASSERT_GT(driver.pid, 0);
    driver.session.SendKeys({"Up"});  // the cursor hidden, keys in raw mode
    ASSERT_TRUE(driver.Logged("key 3A00 0"));
    ASSERT_TRUE(driver.session.Drawn());
    EXPECT_EQ(driver.session.Format("#{cursor_flag}"), "0");
    kill(driver.pid, sig);
    ExpectCooked(driver.Stty());
    ASSERT_TRUE(driver.session.Drawn());
    EXPECT_EQ(ReadFile(driver.dir.File("status")),
              std::to_string(128 + sig) + "\n")
        << sig;
    // Row 5 holds the shell's word on the signal, if it has one.
    std::vector<std::string> pane = driver.session.Capture();
    bool noted = !pane[5].empty();
    EXPECT_EQ(driver.session.Format("#{cursor_flag} #{cursor_x},#{cursor_y}"),
              noted ? "1 0,6" : "1 0,5")
        << sig;
    EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5) << sig;
    EXPECT_EQ(pane[5].find("L:"), std::string::npos) << sig;
    for (int row = 6; row < 25; ++row) EXPECT_EQ(pane[row], "") << sig;
  }
}

// A signal ignored when the program started (nohup, trap '') stays ignored.
TEST(TerminalTmux, ASignalIgnoredFromTheStartStaysIgnored) {
  Driver driver(25, "trap '' USR1; ");
  ASSERT_TRUE(driver.ready);
  kill(driver.pid, SIGUSR1);
  driver.session.SendKeys({"Up"});
  EXPECT_TRUE(driver.Logged("key 3A00 0"));
  driver.session.SendKeys({"F10"});
  ExpectCooked(driver.Stty());
  EXPECT_EQ(ReadFile(driver.dir.File("status")), "0\n");
}

TEST(TerminalTmux, ChildOutputScrollsBelowTheHeaderAndStays) {
  Driver driver(25);
  ASSERT_TRUE(driver.ready);
  driver.session.SendKeys({"F9"});
  ASSERT_TRUE(driver.Logged("child done 0"));
  ASSERT_TRUE(driver.session.WaitForText("《 好きなキーを押してネ 》"));
  ASSERT_TRUE(driver.session.Drawn());
  std::vector<std::string> pane = driver.session.Capture();
  EXPECT_EQ(ColumnOf(pane[0], "ＺＡvＫite"), 5);  // the header stayed
  EXPECT_EQ(pane[4].rfind("└", 0), 0u);
  EXPECT_EQ(pane[21], "child line 30");
  EXPECT_EQ(pane[22], "");
  EXPECT_EQ(pane[23], "《 好きなキーを押してネ 》");  // after the output
  EXPECT_EQ(pane[5], "child line 14");
  EXPECT_EQ(ColumnOf(pane[24], "L:装置"), 4);  // below the region
  // A key is read in raw mode again; the child's lines stay until the
  // program draws over them.
  driver.session.SendKeys({"x"});
  ASSERT_TRUE(driver.Logged("key 2A78 0"));
  EXPECT_EQ(driver.session.Capture()[21], "child line 30");
  driver.session.SendKeys({"F8"});
  ASSERT_TRUE(driver.session.WaitForText("╭─╮╰─╯"));
  ASSERT_TRUE(driver.session.Drawn());  // the drawing's rows below it too
  pane = driver.session.Capture();
  EXPECT_EQ(ColumnOf(pane[10], "│ 《 好きなキーを押してネ 》"), 20);
  EXPECT_EQ(pane[21], "");
  driver.session.SendKeys({"F10"});
  ExpectCooked(driver.Stty());
}

// A terminal too narrow, or one that cannot move its cursor, gets one line
// on the error output and nothing drawn.
TEST(TerminalTmux, RefusesTerminalsItCannotDrawOn) {
  struct Case {
    int columns;
    const char* environment;
    const char* message;
  } cases[] = {
      {60, "", "terminal_driver: the terminal has 60 columns and 25 rows; at"},
      {80, "TERM=dumb ",
       "terminal_driver: the terminal (TERM=dumb) cannot move the cursor,"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TmuxSession session(c.columns, 25,
                        std::string(c.environment) + kDriver + " " +
                            dir.File("log") +
                            "; echo status $?; "
                            "exec sleep 600");
    ASSERT_TRUE(session.WaitForText("status 5"));
    std::vector<std::string> pane = session.Capture();
    EXPECT_EQ(pane[0].substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(ReadFile(dir.File("log")), "");
  }
}

}  // namespace
