#include "platform/msdos/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace dos {
namespace {

using testing::ScriptedChildren;
using testing::TempDrive;
using Argv = std::vector<std::string>;

// An environment variable set for one test, put back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A shell script that writes its arguments, one a line, its working
// directory and its PATH to `record` (host path), then exits with `status`.
void MakeRecorder(const TempDrive& drive, const std::string& relative,
                  const std::string& record, int status = 0) {
  drive.MakeFile(relative,
                 "#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                     record + "'\n"
                     "pwd >> '" + record + "'\n"
                     "printf '%s\\n' \"$PATH\" >> '" + record + "'\n"
                     "exit " + std::to_string(status) + "\n");
  chmod(drive.HostPath(relative).c_str(), 0755);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string path(buffer, length > 0 ? static_cast<size_t>(length) : 0);
  return path.substr(0, path.rfind('/'));
}

struct ProcessTest : ::testing::Test {
  void SetUp() override { pc98::headless::Start(); }
  TempDrive drive;
};

TEST_F(ProcessTest, ProgramsAreFoundBesideTheProgramThenOnPathNeverHere) {
  drive.MakeFolder("bin");
  drive.MakeFolder("here");
  MakeRecorder(drive, "bin/tool", "/dev/null");
  MakeRecorder(drive, "here/tool", "/dev/null");
  MakeRecorder(drive, "here/mine", "/dev/null");
  drive.MakeFile("bin/plain", "not executable");
  drive.MakeFolder("bin/folder");
  ASSERT_EQ(ChangeDirectory("T:\\HERE"), 0);
  std::string path = ".::here:" + drive.HostPath("bin");
  ScopedVariable on_path("PATH", path.c_str());

  std::string found;
  EXPECT_EQ(FindProgram("tool", &found), 0);
  EXPECT_EQ(found, drive.HostPath("bin/tool"));
  EXPECT_EQ(FindProgram(" TOOL ", &found), 0);  // then in lower case
  EXPECT_EQ(found, drive.HostPath("bin/tool"));
  for (const char* missing : {"mine", "plain", "folder", ""})
    EXPECT_EQ(FindProgram(missing, &found), -kFileNotFound) << missing;
  // The running program's own directory comes first.
  std::string own = ProgramDirectory();
  std::string name = "zav_platform_test";
  EXPECT_EQ(FindProgram(name, &found), 0);
  EXPECT_EQ(found, own + "/" + name);
  // Paths name the program itself, found or not.
  EXPECT_EQ(FindProgram("T:\\HERE\\MINE", &found), 0);
  EXPECT_EQ(found, drive.HostPath("here/mine"));
  EXPECT_EQ(FindProgram(drive.HostPath("here/mine"), &found), 0);
  EXPECT_EQ(FindProgram("T:\\BIN\\PLAIN", &found), -kFileNotFound);
}

TEST_F(ProcessTest, AChildGetsItsArgumentsDirectoryPathAndStatus) {
  drive.MakeFolder("bin");
  drive.MakeFolder("work");
  std::string record = drive.HostPath("record");
  MakeRecorder(drive, "bin/tool", record, 3);
  ASSERT_EQ(ChangeDirectory("T:\\WORK"), 0);
  ScopedVariable on_path("PATH", (drive.HostPath("bin") + ":.:rel").c_str());

  // Absolute DOS paths reach the child as the host paths they name (a long
  // name's short name is this process's own), a trailing backslash as "/";
  // other words as they stand.
  drive.MakeFolder("Long Folder Name");
  EXPECT_EQ(RunProgram("TOOL ", {"a", " ", "日記.TXT"_sj, "@T:\\X.$$$",
                                 "T:\\LONGFO~1\\", "T:\\LONGFO~1\\NEW.LZH",
                                 "Z:\\NOWHERE"}),
            3);
  std::vector<std::string> lines = Lines(drive.ReadFile("record"));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(Argv(lines.begin(), lines.begin() + 7),
            (Argv{"a", " ", "日記.TXT", "@" + drive.HostPath("X.$$$"),
                  drive.HostPath("Long Folder Name") + "/",
                  drive.HostPath("Long Folder Name/NEW.LZH"), "Z:\\NOWHERE"}));
  EXPECT_EQ(lines[7], drive.HostPath("work"));
  // The program's directory leads PATH; relative entries are dropped.
  EXPECT_EQ(lines[8], ProgramDirectory() + ":" + drive.HostPath("bin"));

  EXPECT_EQ(RunProgram("nosuchprogram", {}), -1);
  EXPECT_EQ(RunProgram("/bin/sh", {"-c", "kill -KILL $$"}), 128 + 9);
  // A child that stops itself is continued, and its end is waited for.
  // (Away from a terminal: on one, the test would stop with its child.)
  int terminal = dup(STDIN_FILENO);
  freopen("/dev/null", "r", stdin);
  EXPECT_EQ(RunProgram("/bin/sh", {"-c", "kill -STOP $$; exit 4"}), 4);
  dup2(terminal, STDIN_FILENO);
  close(terminal);
}

TEST_F(ProcessTest, TheChildOwnsTheTerminalWhileItRuns) {
  ScriptedChildren children;
  bool owned = false;
  children.Answer([&](const testing::StartedChild&) {
    owned = pc98::headless::ChildOwnsTerminal();
    return 0;
  });
  EXPECT_EQ(RunProgram("lha", {}), 0);
  EXPECT_TRUE(owned);
  EXPECT_FALSE(pc98::headless::ChildOwnsTerminal());
}

TEST_F(ProcessTest, TheShellIsComspecOrBinSh) {
  ScriptedChildren children;
  ScopedVariable no_comspec("COMSPEC", nullptr);
  EXPECT_EQ(RunTypedCommand("echo 日記 > out; cd /"_sj), 0);
  {
    ScopedVariable comspec("COMSPEC", "bash");
    EXPECT_EQ(RunTypedCommand("ls"), 0);
  }
  {
    ScopedVariable missing("COMSPEC", "/no/such/shell");
    EXPECT_EQ(RunTypedCommand("ls"), -1);
    EXPECT_EQ(RunCommandWithFile("view A", "A"), -1);
  }
  children.Answer(1);  // what the shell ran does not report back
  EXPECT_EQ(RunTypedCommand("false"), 0);
  ASSERT_EQ(children.Started().size(), 3u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"/bin/sh", "-c", "echo 日記 > out; cd /"}));
  EXPECT_EQ(children.Started()[1].argv, (Argv{"bash", "-c", "ls"}));
}

// Host names that mean something to a shell, each viewed through a real
// shell by its DOS name: the child gets exactly that file, and nothing
// else runs.
TEST_F(ProcessTest, AFileNameReachesTheChildAsItsHostPathQuoted) {
  const std::vector<std::string> names = {
      "plain.txt",      "two words.txt", "it's.txt",  "say \"hi\".txt",
      "$HOME.txt",      "a;touch PWNED", "`touch PWNED`", "$(touch PWNED)",
      "star*.txt",      "-rf",           "日記 です.txt", "back\\slash",
      "new\nline.txt",  "😀 Shift-JIS lacks.txt",
  };
  std::string record = drive.HostPath("record");
  MakeRecorder(drive, "show", record);
  std::string show = drive.HostPath("show");
  drive.MakeFolder("files");
  ASSERT_EQ(ChangeDirectory("T:\\FILES"), 0);
  for (const std::string& name : names) {
    drive.MakeFile("files/" + name, name);
    std::string dos_path;
    ASSERT_EQ(DosPathOf(drive.HostPath("files/" + name), &dos_path), 0);
    std::string dos_name = dos_path.substr(dos_path.rfind('\\') + 1);
    // Relative to the listed directory, and as a whole DOS path.
    for (const std::string& file : {dos_name, dos_path}) {
      std::remove(record.c_str());
      EXPECT_EQ(RunCommandWithFile(show + " -x " + file, file), 0);
      std::vector<std::string> lines = Lines(drive.ReadFile("record"));
      ASSERT_GE(lines.size(), 2u) << name;
      EXPECT_EQ(lines[0], "-x") << name;
      std::string expected = file == dos_name
                                 ? (name[0] == '-' ? "./" : "") + name
                                 : drive.HostPath("files/" + name);
      // (A name with a line feed reads as two lines.)
      std::string got = lines[1];
      if (name.find('\n') != std::string::npos) got += "\n" + lines[2];
      EXPECT_EQ(got, expected) << name;
    }
  }
  EXPECT_FALSE(drive.Exists("files/PWNED"));
  EXPECT_FALSE(drive.Exists("PWNED"));
}

TEST_F(ProcessTest, TheFileWordIsTheLastOneThatNamesIt) {
  ScriptedChildren children;
  drive.MakeFile("Long Name.txt");
  drive.MakeFile("TOOL");
  const struct {
    const char* line;
    const char* file;
    const char* shell;
  } cases[] = {
      {"view LONGNA~1.TXT", "LONGNA~1.TXT", "view 'Long Name.txt'"},
      {"LONGNA~1.TXT", "LONGNA~1.TXT", "'./Long Name.txt'"},  // "!" alone
      {"TOOL -v TOOL", "TOOL", "TOOL -v 'TOOL'"},
      {"mag -x  LONGNA~1.TXT -q", "LONGNA~1.TXT", "mag -x  'Long Name.txt' -q"},
      // Edited away: the line as it stands.
      {"view OTHER.TXT", "LONGNA~1.TXT", "view OTHER.TXT"},
      {"view XLONGNA~1.TXT", "LONGNA~1.TXT", "view XLONGNA~1.TXT"},
      // A name no file has any more keeps its text, quoted.
      {"view GONE.TXT", "GONE.TXT", "view 'GONE.TXT'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunCommandWithFile(c.line, c.file), 0);
    EXPECT_EQ(children.Started().back().argv, (Argv{"/bin/sh", "-c", c.shell}))
        << c.line;
  }
}

TEST_F(ProcessTest, DosLinesStartTheirProgramWithoutAShell) {
  ScriptedChildren children;
  drive.MakeFolder("TMP");
  drive.MakeFile("TMP/ZAV_WORK.$$$", "A.TXT\r\n");
  EXPECT_EQ(RunDosCommand("LHA x -pcn2 T:\\ARC.LZH T:\\TMP\\ _FILES_A.ZAV"), 0);
  EXPECT_EQ(RunDosCommand("LHA a -cn2 T:\\A$(ID).LZH T:\\TMP\\_FILES_A.ZAV > NUL "),
            0);
  EXPECT_EQ(RunDosCommand("lha d -p T:\\ARC.LZH @T:\\TMP\\ZAV_WORK.$$$ >nul"), 0);
  ASSERT_EQ(children.Started().size(), 3u);
  const testing::StartedChild& import = children.Started()[0];
  EXPECT_EQ(import.argv, (Argv{"LHA", "x", "-pcn2", "T:\\ARC.LZH", "T:\\TMP\\",
                               "_FILES_A.ZAV"}));
  EXPECT_FALSE(import.output_discarded);
  EXPECT_EQ(import.cwd, drive.root());
  EXPECT_EQ(children.Started()[1].argv,
            (Argv{"LHA", "a", "-cn2", "T:\\A$(ID).LZH", "T:\\TMP\\_FILES_A.ZAV"}));
  EXPECT_TRUE(children.Started()[1].output_discarded);
  EXPECT_EQ(children.Started()[2].response_files, (Argv{"A.TXT\r\n"}));
  EXPECT_TRUE(children.Started()[2].output_discarded);

  children.Missing("NOSUCH");
  children.Missing("nosuch");
  int status = -7;
  EXPECT_EQ(RunDosCommand("NOSUCH A B", &status), 0);
  EXPECT_EQ(pc98::headless::ConsoleText(), "Bad command or file name\r\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(RunDosCommand("  "), -1);
  EXPECT_EQ(children.Started().size(), 3u);

  // What the program answered comes back to a caller that asks.
  children.Answer(2);
  EXPECT_EQ(RunDosCommand("LHA a -cn2 T:\\A.LZH T:\\TMP\\_FILES_A.ZAV > NUL",
                          &status),
            0);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(RunDosCommand("LHA x -pcn2 T:\\A.LZH T:\\TMP\\ _FILES_A.ZAV",
                          &status),
            0);
  EXPECT_EQ(status, 0);
}

mode_t CurrentUmaskForTest() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The rows of the headless screen down to the last one written, each
// with its trailing blanks cut and a CR LF.
std::string ScreenLines() {
  std::vector<std::string> rows;
  for (int row = 0; row < 25; ++row) {
    std::string text = pc98::RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string lines;
  for (const std::string& row : rows) lines += row + "\r\n";
  return lines;
}

TEST_F(ProcessTest, CopyIsCarriedOutWithDosSemantics) {
  drive.MakeFolder("SRC");
  drive.MakeFolder("DEST");
  drive.MakeFile("SRC/Long Name.txt", "long");
  drive.MakeFile("SRC/B.TXT", "bee");
  drive.MakeFile("SRC/C.DAT", "sea");
  drive.MakeFile("DEST/OLD.TXT", "old");
  drive.MakeFile("DEST/RO.TXT", "read only");
  ASSERT_EQ(SetAttributes("T:\\DEST\\RO.TXT", kAttrReadOnly), 0);
  int handle = Open("T:\\SRC\\B.TXT", kReadWrite);
  ASSERT_EQ(SetFileTime(handle, 0x6000, 0x2A21), 0);  // 2001-01-01 12:00
  Close(handle);
  ASSERT_EQ(ChangeDirectory("T:\\SRC"), 0);

  // Links under the destination's name are never written through, whether
  // they lead to another file or back to the source.
  drive.MakeFile("ELSEWHERE.TXT", "keep");
  drive.MakeLink("DEST/LINKED.TXT", drive.HostPath("ELSEWHERE.TXT"));
  drive.MakeLink("DEST/SELF.TXT", drive.HostPath("SRC/B.TXT"));
  // A source named alone is what a search for files finds: through its
  // link, and never a directory or a hidden file.
  drive.MakeLink("SRC/TO-C.DAT", drive.HostPath("SRC/C.DAT"));
  drive.MakeFolder("SRC/SUB");
  drive.MakeFile("SRC/.hidden", "hidden");

  const struct {
    const char* line;
    const char* output;
    int status;
  } cases[] = {
      {"copy B.TXT T:\\DEST", "        1 file(s) copied\r\n", 0},
      {"COPY LONGNA~1.TXT T:\\DEST\\", "        1 file(s) copied\r\n", 0},
      {"copy *.TXT T:\\DEST", "        2 file(s) copied\r\n", 0},
      {"copy C.DAT T:\\DEST\\OLD.TXT", "        1 file(s) copied\r\n", 0},
      {"copy B.TXT T:\\DEST\\RO.TXT",
       "B.TXT: Access denied\r\n        0 file(s) copied\r\n", 1},
      {"copy B.TXT B.TXT",
       "B.TXT: File cannot be copied onto itself\r\n        0 file(s) copied\r\n",
       1},
      {"copy B.TXT T:\\DEST\\SELF.TXT",
       "B.TXT: File cannot be copied onto itself\r\n        0 file(s) copied\r\n",
       1},
      {"copy C.DAT T:\\DEST\\LINKED.TXT",
       "C.DAT: Access denied\r\n        0 file(s) copied\r\n", 1},
      {"copy NONE.TXT T:\\DEST",
       "File not found - NONE.TXT\r\n        0 file(s) copied\r\n", 1},
      {"copy SUB T:\\DEST",
       "File not found - SUB\r\n        0 file(s) copied\r\n", 1},
      {"copy SUB\\ T:\\DEST",
       "File not found - SUB¥\r\n        0 file(s) copied\r\n", 1},
      {"copy .. T:\\DEST",
       "File not found - ..\r\n        0 file(s) copied\r\n", 1},
      {"copy T:\\SRC\\.HIDDEN T:\\DEST",
       "File not found - T:¥SRC¥.HIDDEN\r\n        0 file(s) copied\r\n", 1},
      {"copy to-c.dat T:\\DEST", "        1 file(s) copied\r\n", 0},
      {"copy ..\\SRC\\b.txt T:\\DEST\\NONE\\",
       "..¥SRC¥B.TXT: Invalid path\r\n        0 file(s) copied\r\n", 1},
      {"copy *.TXT T:\\DEST\\ONE.TXT",
       "Cannot copy several files onto one file\r\n        0 file(s) copied\r\n",
       1},
      {"copy B.TXT T:\\DEST > NUL", "", 0},
      // Into the current directory, under another name.
      {"copy C.DAT D.DAT", "        1 file(s) copied\r\n", 0},
  };
  for (const auto& c : cases) {
    pc98::headless::Start();
    int status = -7;
    EXPECT_EQ(RunDosCommand(c.line, &status), 0);
    // The terminal stays the program's: the lines are in its screen.
    EXPECT_FALSE(pc98::headless::ChildOwnsTerminal());
    EXPECT_EQ(pc98::headless::ConsoleText(), "");
    EXPECT_EQ(ScreenLines(), c.output) << c.line;
    EXPECT_EQ(status, c.status) << c.line;
  }
  EXPECT_EQ(drive.ReadFile("ELSEWHERE.TXT"), "keep");
  // A new copy keeps the source's execute bits, a replaced file its mode.
  drive.MakeFile("SRC/RUN.SH", "#!/bin/sh\n");
  chmod(drive.HostPath("SRC/RUN.SH").c_str(), 0755);
  drive.MakeFile("DEST/KEPT.SH", "old");
  chmod(drive.HostPath("DEST/KEPT.SH").c_str(), 0600);
  EXPECT_EQ(RunDosCommand("copy RUN.SH T:\\DEST\\"), 0);
  EXPECT_EQ(RunDosCommand("copy RUN.SH T:\\DEST\\KEPT.SH"), 0);
  struct stat st;
  ASSERT_EQ(stat(drive.HostPath("DEST/RUN.SH").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u & ~CurrentUmaskForTest());
  ASSERT_EQ(stat(drive.HostPath("DEST/KEPT.SH").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(drive.ReadFile("SRC/D.DAT"), "sea");
  EXPECT_EQ(drive.ReadFile("DEST/B.TXT"), "bee");
  EXPECT_EQ(drive.ReadFile("DEST/TO-C.DAT"), "sea");
  EXPECT_FALSE(drive.Exists("DEST/SUB"));
  EXPECT_FALSE(drive.Exists("DEST/.hidden"));
  EXPECT_EQ(drive.ReadFile("DEST/Long Name.txt"), "long");
  EXPECT_EQ(drive.ReadFile("DEST/OLD.TXT"), "sea");
  EXPECT_EQ(drive.ReadFile("DEST/RO.TXT"), "read only");
  EXPECT_FALSE(drive.Exists("DEST/ONE.TXT"));
  EXPECT_EQ(drive.ReadFile("SRC/B.TXT"), "bee");
  handle = Open("T:\\DEST\\B.TXT", kReadOnly);
  uint16_t time = 0, date = 0;
  GetFileTime(handle, &time, &date);
  Close(handle);
  EXPECT_EQ(time, 0x6000);
  EXPECT_EQ(date, 0x2A21);
}

// A new copy is readable and writable less the umask, with the source's
// execute bits, and opens to the group and others no more than the source
// lets them read: a private file stays private.
TEST_F(ProcessTest, ANewCopyIsNoMoreOpenThanItsSource) {
  const struct {
    mode_t source;
    mode_t copy;  // before the umask
  } cases[] = {
      {0644, 0666}, {0444, 0666}, {0755, 0777}, {0600, 0600},
      {0400, 0600}, {0700, 0700}, {0640, 0660}, {0604, 0606},
  };
  drive.MakeFolder("DEST");
  ASSERT_EQ(ChangeDirectory("T:\\"), 0);
  for (const auto& c : cases) {
    std::string name = "M" + std::to_string(c.source);
    drive.MakeFile(name, "x");
    chmod(drive.HostPath(name).c_str(), c.source);
    EXPECT_EQ(RunDosCommand("copy " + name + " T:\\DEST > NUL"), 0);
    struct stat st;
    ASSERT_EQ(stat(drive.HostPath("DEST/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.copy & ~CurrentUmaskForTest()) << name;
  }
}

// The screen is shown before a copy that takes its time, so the progress
// line that names the file is on it while the file is copied; a small copy
// leaves that to the program's next key poll (no write to the terminal).
TEST_F(ProcessTest, ALargeCopyShowsTheScreenFirst) {
  drive.MakeFolder("DEST");
  drive.MakeFile("BIG.BIN", std::string(200 * 1024, 'b'));
  drive.MakeFile("SMALL.TXT", "small");
  ASSERT_EQ(ChangeDirectory("T:\\"), 0);
  const struct {
    const char* line;
    bool shown;
  } cases[] = {
      {"copy BIG.BIN T:\\DEST > NUL", true},
      {"copy SMALL.TXT T:\\DEST > NUL", false},
  };
  for (const auto& c : cases) {
    pc98::headless::Start();
    pc98::StoreChar(0, 'P');  // the progress line, not yet shown
    EXPECT_EQ(RunDosCommand(c.line), 0);
    EXPECT_EQ(pc98::text_vram.written[0], !c.shown) << c.line;
  }
  EXPECT_EQ(drive.ReadFile("DEST/BIG.BIN"), std::string(200 * 1024, 'b'));
}

int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    count += entry.is_symlink() ? 1 : 0;
  return count;
}

// Copies in a batch onto a drive's root, which someone else changes
// between them: each copy goes where the destination's path leads then,
// sees names added meanwhile, and a drive gone is not ready; nothing stays
// open after the batch.
TEST_F(ProcessTest, ABatchOfCopiesFollowsItsDestination) {
  drive.MakeFolder("SRC");
  drive.MakeFolder("DEST");
  drive.MakeFile("SRC/A.TXT", "ay");
  drive.MakeFile("SRC/B.TXT", "bee");
  drive.MakeFile("SRC/C.TXT", "sea");
  ASSERT_EQ(MapDrive('U', drive.HostPath("DEST")), 0);
  ASSERT_EQ(ChangeDirectory("T:\\SRC"), 0);
  ASSERT_EQ(RunDosCommand("copy A.TXT U:\\ > NUL"), 0);
  int open_before = OpenDescriptors();

  BeginBatch();
  EXPECT_EQ(GetAttributes("U:\\A.TXT"), kAttrArchive);
  drive.MakeFile("DEST/b.txt", "other");  // found without regard to case
  EXPECT_EQ(RunDosCommand("copy B.TXT U:\\ > NUL"), 0);
  EXPECT_EQ(drive.ReadFile("DEST/b.txt"), "bee");
  EXPECT_FALSE(drive.Exists("DEST/B.TXT"));
  ASSERT_EQ(rename(drive.HostPath("DEST").c_str(),
                   drive.HostPath("MOVED").c_str()),
            0);
  drive.MakeFolder("DEST");
  EXPECT_EQ(RunDosCommand("copy C.TXT U:\\ > NUL"), 0);
  EXPECT_EQ(drive.ReadFile("DEST/C.TXT"), "sea");
  EXPECT_FALSE(drive.Exists("MOVED/C.TXT"));
  ASSERT_EQ(rename(drive.HostPath("DEST").c_str(),
                   drive.HostPath("GONE").c_str()),
            0);
  EXPECT_EQ(GetAttributes("U:\\C.TXT"), -kDriveNotReady);
  int status = 0;
  EXPECT_EQ(RunDosCommand("copy A.TXT U:\\ > NUL", &status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(drive.Exists("GONE/A.TXT"));
  EndBatch();

  EXPECT_EQ(OpenDescriptors(), open_before);
  MapDrive('U', "");
}

TEST_F(ProcessTest, TypeShowsTextWithoutTerminalControls) {
  const struct {
    const char* host;
    std::string contents;
    std::string shown;
  } cases[] = {
      {"sjis.txt", "日記\r\n"_sj, "日記\r\n"_sj},
      {"utf8.txt", "日記\n", "日記\n"_sj},
      {"controls.txt", "a\x1b[2Jb\tc\x07\x7f", "a^[[2Jb\tc^G^?"},
      {"eof.txt", "shown\x1a" "hidden", "shown"},
      // A character cut by the end of the first 64 KiB read.
      {"big-sjis.txt", std::string(65535, 'x') + "日記"_sj,
       std::string(65535, 'x') + "日記"_sj},
      {"big-utf8.txt", std::string(65535, 'x') + "日記",
       std::string(65535, 'x') + "日記"_sj},
  };
  for (const auto& c : cases) {
    drive.MakeFile(c.host, c.contents);
    std::string dos_path;
    ASSERT_EQ(DosPathOf(drive.HostPath(c.host), &dos_path), 0);
    pc98::headless::Start();
    EXPECT_EQ(RunDosCommand("type " + dos_path), 0);
    EXPECT_EQ(pc98::headless::ConsoleText(), c.shown) << c.host;
  }
}

}  // namespace
}  // namespace dos
