// Other programs run from zav as users run them: the real zav in a tmux
// pane of 80x25, started in a fixture folder of its own (drive E:), with
// the shell, pagers and editors of the host or small scripts standing in
// for them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace {

using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;

const std::string kZav = ZAV_BINARY_DIR "/zav";
const std::string kAnyKey = "《 好きなキーを押してネ 》";
const std::string kIdle = "どの ファイル を処理しますか？";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteScript(const std::string& path, const std::string& body) {
  WriteFile(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

// The shell's quoting of a word, for the pane's command line.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// zav in the fixture's "files" folder (drive E:), started once `setup`
// has made the fixture, with the environment words it answers (quoted
// already) and without COMSPEC, PAGER and EDITOR otherwise. The exit code
// and the terminal's modes after zav are written to files; nothing is
// printed after zav, so the pane keeps what zav left.
using Setup = std::function<std::string(const TempDir&)>;

struct Zav {
  explicit Zav(const Setup& setup = {})
      : session(80, 25,
                // The pane's shell lives on when CTRL+C or CTRL+\ reach it
                // with zav and the child (they share the terminal's process
                // group here, as they do with a shell without job control).
                "trap : INT QUIT; cd " + Quoted(dir.File("files")) +
                    " && env -u COMSPEC -u PAGER -u EDITOR HOME=" +
                    Quoted(dir.File("home")) + " ZAV_DRIVES=" +
                    Quoted("E:=" + dir.File("files")) + " " +
                    Prepare(dir, setup) + " " + kZav + "; echo $? > " +
                    Quoted(dir.File("exit")) + "; stty -a > " +
                    Quoted(dir.File("stty")) + "; exec sleep 600") {}

  static std::string Prepare(const TempDir& dir, const Setup& setup) {
    std::filesystem::create_directories(dir.File("home"));
    std::filesystem::create_directories(dir.File("files"));
    std::string environment = setup ? setup(dir) : "";
    // zav ends at once in an empty folder.
    if (std::filesystem::is_empty(dir.File("files")))
      WriteFile(dir.File("files/FILE.TXT"), "");
    return environment;
  }

  std::vector<std::string> Pane() { return session.Capture(); }
  std::string Row(int row) {
    std::vector<std::string> pane = Pane();
    return row < static_cast<int>(pane.size()) ? pane[row] : "";
  }
  bool Shows(const std::string& text,
             int timeout_ms = TmuxSession::kWaitLimitMs) {
    return session.WaitForText(text, timeout_ms);
  }
  bool RowHas(int row, const std::string& text) {
    return TmuxSession::WaitUntil(
        [&] { return Row(row).find(text) != std::string::npos; });
  }
  // The browser, waiting for a key, with the idle message, and the pane
  // showing all it drew (rows are read at once after it).
  bool Browsing() {
    return RowHas(3, kIdle) && RowHas(24, "L:装置") && session.Idle();
  }
  // Keys for zav; keys for the program it runs go through the session.
  void Key(const std::string& key) { session.Press(key); }
  // H, the line typed, RETURN.
  void Run(const std::string& line) {
    Key("h");
    ASSERT_TRUE(Shows("[ 実行ｺﾏﾝﾄﾞ ]"));
    session.PressText(line);
    Key("Enter");
  }
  bool Quit(std::string* code) {
    Key("q");
    bool done = TmuxSession::WaitUntil(
        [&] { return !ReadFile(dir.File("stty")).empty(); });
    *code = ReadFile(dir.File("exit"));
    return done;
  }

  TempDir dir;
  TmuxSession session;
};

TEST(OutsideEndToEnd, TypedCommandsShowTheirOutputAndComeBack) {
  Zav zav([](const TempDir& dir) {
    WriteFile(dir.File("files/README.TXT"), "read me\n");
    return "";
  });
  ASSERT_TRUE(zav.Browsing());

  // Output and the pause under the short header; a directory change made
  // by the command does not carry over.
  zav.Run("echo hello there; cd /; pwd");
  ASSERT_TRUE(zav.Shows(kAnyKey));
  EXPECT_NE(zav.Row(3).find("hello there"), std::string::npos) << zav.Row(3);
  EXPECT_EQ(zav.Row(4), "/");
  EXPECT_NE(zav.Row(2).find("└"), std::string::npos);  // the Short header
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());
  EXPECT_NE(zav.Row(1).find("Archive File: E:¥*.*"), std::string::npos);
  EXPECT_TRUE(zav.RowHas(6, "README  .TXT"));

  // A line of 60 bytes of shell syntax runs as typed.
  const std::string syntax =
      "x=$((6*7)); [ \"$x\" = 42 ] && echo \"ok:$x\" | tr a-z A-Z # ###";
  ASSERT_EQ(syntax.size(), 60u);
  zav.Run(syntax);
  ASSERT_TRUE(zav.Shows(kAnyKey));
  EXPECT_TRUE(zav.Shows("OK:42"));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());

  // A child that stops itself is continued (no shell here could continue
  // it), and zav waits for its end.
  zav.Run("kill -TSTP $$; echo continued");
  ASSERT_TRUE(zav.Shows("continued"));
  ASSERT_TRUE(zav.Shows(kAnyKey));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());

  // A command that does not exist leaves its message readable.
  zav.Run("nosuchcommand-zav");
  ASSERT_TRUE(zav.Shows(kAnyKey));
  EXPECT_TRUE(zav.Shows("not found"));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());

  // CTRL+C and CTRL+\ stop the command, never zav: typed once the command
  // has the terminal (it has said so) and waits in the shell itself (one
  // that forks a program may take the signal only once the program ends).
  for (const char* key : {"C-c", "C-\\"}) {
    zav.Run("echo started; read line; echo not stopped");
    ASSERT_TRUE(zav.RowHas(3, "started"));
    zav.session.SendKeys({key});
    ASSERT_TRUE(zav.Shows(kAnyKey)) << key;
    EXPECT_FALSE(zav.Shows("not stopped", 200)) << key;
    zav.Key("Space");
    ASSERT_TRUE(zav.Browsing()) << key;
  }

  // A command that reads the terminal gets the keys typed; one that floods
  // the screen and one that crashes come back the same way.
  zav.Run("echo reading; read answer; echo got $answer");
  ASSERT_TRUE(zav.RowHas(3, "reading"));
  zav.session.SendText("typed text");
  zav.session.SendKeys({"Enter"});
  ASSERT_TRUE(zav.Shows("got typed text"));
  ASSERT_TRUE(zav.Shows(kAnyKey));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());
  for (const char* line : {"yes | head -5000", "kill -SEGV $$"}) {
    zav.Run(line);
    ASSERT_TRUE(zav.Shows(kAnyKey)) << line;
    zav.Key("Space");
    ASSERT_TRUE(zav.Browsing()) << line;
    EXPECT_TRUE(zav.RowHas(6, "README  .TXT")) << line;
  }

  std::string code;
  ASSERT_TRUE(zav.Quit(&code));
  EXPECT_EQ(code, "0\n");
}

// Each file is viewed and edited through scripts that record what they
// were given: the file's own name, whatever a shell would make of it.
TEST(OutsideEndToEnd, ViewAndEditGetExactlyTheFile) {
  // In this order in the listing (host byte order).
  const std::vector<std::string> names = {
      "a'b $HOME;`touch PWNED`.txt", "star*.txt", "two  \"spaces\".txt",
      "日記 です.txt"};
  Zav zav([&](const TempDir& dir) {
    for (const std::string& name : names)
      WriteFile(dir.File("files/" + name), "text of " + name + "\n");
    // Each leaves a word on the terminal before its work, which zav's
    // screen covers once it waits for keys again (keys typed before that
    // are dropped).
    WriteScript(dir.File("pager"), "echo viewer-was-here\ncat \"$1\" > " +
                                       Quoted(dir.File("viewed")) + "\n");
    WriteScript(dir.File("editor"),
                "echo editor-was-here\necho edited >> \"$1\"\n");
    return "PAGER=" + Quoted(dir.File("pager")) +
           " EDITOR=" + Quoted(dir.File("editor"));
  });
  ASSERT_TRUE(zav.Browsing());
  auto back_from = [&](const std::string& word) {
    return TmuxSession::WaitUntil([&] {
      for (const std::string& row : zav.session.Capture())
        if (row.find(word) != std::string::npos) return false;
      return true;
    });
  };
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      zav.Key("Down");
      // Every name is shown as an alias: the real one stands on row 5.
      ASSERT_TRUE(zav.RowHas(5, names[i])) << zav.Row(5);
    }
    std::filesystem::remove(zav.dir.File("viewed"));
    zav.Key("v");  // no pause: straight back
    ASSERT_TRUE(TmuxSession::WaitUntil(
        [&] { return !ReadFile(zav.dir.File("viewed")).empty(); }));
    EXPECT_EQ(ReadFile(zav.dir.File("viewed")), "text of " + names[i] + "\n");
    ASSERT_TRUE(back_from("viewer-was-here"));
    ASSERT_TRUE(zav.Browsing());
    zav.Key("e");
    EXPECT_TRUE(TmuxSession::WaitUntil([&] {
      return ReadFile(zav.dir.File("files/" + names[i])) ==
             "text of " + names[i] + "\nedited\n";
    })) << names[i];
    ASSERT_TRUE(back_from("editor-was-here"));
    ASSERT_TRUE(zav.Browsing());
  }
  EXPECT_FALSE(std::filesystem::exists(zav.dir.File("files/PWNED")));
  // The listing was read again: the edited size shows.
  std::string size = std::to_string(("text of " + names[0] + "\nedited\n").size());
  EXPECT_TRUE(zav.RowHas(6, " " + size + " "));
}

// With the shipped settings the pager is MS-DOS's TYPE, whose output would
// vanish under the browser: V shows the file with the host's pager.
TEST(OutsideEndToEnd, TheShippedPagerShowsTheFile) {
  Zav zav([](const TempDir& dir) {
    WriteFile(dir.File("files/README.TXT"), "line one of the file\n");
    return "";
  });
  ASSERT_TRUE(zav.Browsing());
  zav.Key("v");
  ASSERT_TRUE(zav.Shows("line one of the file"));
  zav.session.SendKeys({"q"});  // for the pager
  ASSERT_TRUE(zav.Browsing());
  EXPECT_FALSE(zav.Shows("line one of the file", 200));
}

TEST(OutsideEndToEnd, AssociationsPauseAndOfferTheirMenu) {
  Zav zav([](const TempDir& dir) {
    WriteScript(dir.File("files/GAME.COM"), "echo the game ran: $0\n");
    WriteFile(dir.File("files/PIC.MAG"), "");
    return "";
  });
  ASSERT_TRUE(zav.Browsing());
  // COM is associated with "!": the file itself runs, then the pause.
  zav.Key("Enter");
  ASSERT_TRUE(zav.Shows("the game ran: ./GAME.COM"));
  ASSERT_TRUE(zav.Shows(kAnyKey));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());
  // SHIFT+RETURN on PIC.MAG: the menu of its three commands.
  zav.Key("Down");
  zav.session.PressBytes("\x1b[27;2;13~");
  ASSERT_TRUE(zav.Shows("[ 実行ｺﾏﾝﾄﾞ ]"));
  EXPECT_TRUE(zav.Shows("mag PIC.MAG"));
  EXPECT_TRUE(zav.Shows("magd PIC.MAG"));
  EXPECT_TRUE(zav.Shows("mag -k -lv50 PIC.MAG"));
  zav.Key("Escape");
  ASSERT_TRUE(zav.Browsing());
}

TEST(OutsideEndToEnd, AComspecThatNamesNothingGivesMessage7) {
  Zav zav([](const TempDir&) { return "COMSPEC=/no/such/shell"; });
  ASSERT_TRUE(zav.Browsing());
  zav.Run("echo never");
  ASSERT_TRUE(zav.RowHas(3, "作業用メモリが足りないヨ"));
  ASSERT_TRUE(zav.Shows(kAnyKey));
  EXPECT_FALSE(zav.Shows("never", 200));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());
}

// Children get the terminal in the user's modes whatever the one before
// left, and zav leaves it sane, also after a child killed in raw mode.
TEST(OutsideEndToEnd, TheTerminalAroundChildren) {
  Zav zav;
  ASSERT_TRUE(zav.Browsing());
  zav.Run("stty raw -echo; kill -KILL $$");
  ASSERT_TRUE(zav.Shows(kAnyKey));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());
  zav.Run("stty -a > ../during");
  ASSERT_TRUE(zav.Shows(kAnyKey));
  zav.Key("Space");
  ASSERT_TRUE(zav.Browsing());
  std::string during = ReadFile(zav.dir.File("during"));
  for (const char* off : {"-icanon", "-echo ", "-isig", "-opost"})
    EXPECT_EQ(during.find(off), std::string::npos) << off << "\n" << during;
  std::string code;
  ASSERT_TRUE(zav.Quit(&code));
  EXPECT_EQ(code, "0\n");
  std::string after = ReadFile(zav.dir.File("stty"));
  for (const char* off : {"-icanon", "-echo ", "-isig", "-opost"})
    EXPECT_EQ(after.find(off), std::string::npos) << off << "\n" << after;
}

// zav started from an interactive shell with job control: CTRL+Z typed
// while a child runs stops zav and the child, "fg" continues both, and the
// child's run ends as usual (it waits for a file, made while it is
// stopped).
TEST(OutsideEndToEnd, StoppingAndContinuingWithAChild) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("files"));
  WriteFile(dir.File("files/FILE.TXT"), "");
  TmuxSession session(80, 25,
                      "cd " + Quoted(dir.File("files")) +
                          " && exec env -u COMSPEC PS1='$ ' bash --norc "
                          "--noprofile -i");
  ASSERT_TRUE(session.WaitForText("$"));
  // (Alone on the line: bash goes on with the rest of a list once its
  // job stops.)
  session.SendText("HOME=" + Quoted(dir.File("files")) + " " + kZav);
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText(kIdle));
  session.Press("h");
  ASSERT_TRUE(session.WaitForText("[ 実行ｺﾏﾝﾄﾞ ]"));
  // (The line holds 60 bytes.)
  session.PressText("echo started; until [ -e ../go ]; do sleep .1; done");
  session.Press("Enter");
  ASSERT_TRUE(session.RowHas(3, "started"));  // the child has the terminal
  session.SendKeys({"C-z"});
  ASSERT_TRUE(session.WaitForText("Stopped"));
  WriteFile(dir.File("go"), "");
  session.SendText("fg");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText(kAnyKey));
  session.Press("Space");
  ASSERT_TRUE(session.WaitForText(kIdle));
  session.Press("q");
  EXPECT_TRUE(session.WaitForText("また、あなたに"));
}

}  // namespace
