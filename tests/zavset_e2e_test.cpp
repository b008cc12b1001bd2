// zavset run as users run it: the real binary, in a folder of its own that
// holds a program file and a ZAV.CFG, its output and exit code read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "tests/shipped_tail.h"
#include "tests/zavset_run.h"

namespace {

namespace fs = std::filesystem;
using namespace std::literals;

const std::string kBanner =
    "\n\n【 ＺＡｖ Ｋｉｔｅ 】　Version 5.00  \n\r\n"
    "      上記のバージョンを認識しました。\n";
const std::string kRewriting = "\n\rＺＡＶ．ＥＸＥを書換え中です。";
const std::string kRewritten =
    kRewriting + "\rＺＡＶ．ＥＸＥを書換えました。\n";
const std::string kInterrupted =
    "\n\r\n\r ＺＡＶ．ＥＸＥの更新を中断しました。\n\r";
const std::string kCannotOpenProgram =
    "ＺＡＶ．ＥＸＥをオープン出来ませんでした。\r\n"
    "（ZAV.EXE のあるディレクトリで起動してください。）\n";
const std::string kDamaged = "ＺＡＶが異常です。\n";
const std::string kCannotOpenConfig =
    "ＺＡＶ．ＣＦＧをオープン出来ませんでした。\n";

std::string Error(const std::string& line) {
  return "\n\r◇ＣＦＧエラー：" + line;
}

int Word(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                               << 8;
}

// The parts of a program file's tail, found from its end.
std::string AssocOf(const std::string& program) {
  return program.substr(program.size() - Word(program, program.size() - 2));
}
std::string SettingsOf(const std::string& program) {
  size_t assoc = program.size() - AssocOf(program).size();
  return program.substr(assoc - 9 - 196, 196);
}

// An executable image that is not zav; the tail makes it a program file.
const std::string kImage = [] {
  std::string image = "\177ELF";
  for (int i = 0; image.size() < 5000; ++i) image += static_cast<char>(i * 7);
  return image;
}();
const std::string kShippedProgram = kImage + shipped::Tail();

using zavset_test::Outcome;
using zavset_test::ReadFile;

class Zavset : public ::testing::Test {
 protected:
  void SetUp() override { WriteProgram(kShippedProgram); }
  void WriteProgram(std::string_view bytes, const char* name = "zav") {
    folder_.Write(name, bytes, fs::perms(0755));
  }
  void WriteConfig(std::string_view bytes, const char* name = "ZAV.CFG") {
    folder_.Write(name, bytes);
  }
  std::string Program(const char* name = "zav") { return folder_.Read(name); }
  std::vector<std::string> Names() { return folder_.Names(); }
  Outcome Run(std::vector<std::string> arguments = {},
              rlim_t file_size_limit = 0) {
    return folder_.Run(std::move(arguments), file_size_limit);
  }

  // Runs zavset on the configuration, expecting a refusal that changes
  // nothing, and answers its output.
  std::string Refused(std::string_view config) {
    WriteConfig(config);
    std::vector<std::string> names = Names();
    Outcome outcome = Run();
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(Program(), kShippedProgram);
    EXPECT_EQ(Names(), names);
    return outcome.output;
  }

  zavset_test::Folder folder_;
  const fs::path& dir_ = folder_.dir();
};

TEST_F(Zavset, AppliesSettingsAndRebuildsTheAssociations) {
  WriteConfig(
      "; settings, and the associations after them\n"
      "PAGER   =less -R\n"
      "SEL_SORT=5\n"
      "LZH_SORT=5\n"
      "COLOR_06=シアン下\r\n"
      "COLOR_11=反\n"
      "MODE    =5\n"
      "\n"
      "LZH=zav -n\n"
      "LZH=lha v\n"
      "Q4 =hsx\n"
      "LZH=3\n"
      "LZH=4\n"
      "LZH=5\n"
      "LZH=sixth\n"
      "MODE    =3");  // the later value wins; no line end at the end
  Outcome outcome = Run();
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.output, kBanner + kRewritten);
  EXPECT_EQ(outcome.errors, "");

  std::string settings = shipped::SettingsArea();
  shipped::Put(&settings, 0, "less -R");
  shipped::PutBytes(&settings, 85, {3, 4});  // MODE, SEL_SORT
  shipped::PutBytes(&settings, 90, {5});     // LZH_SORT
  shipped::PutBytes(&settings, 99 + 6, {0xA9});
  shipped::PutBytes(&settings, 99 + 11, {0x04});
  std::string assoc =
      shipped::AssocBlock(std::string_view("zav -n\0lha v\0hsx\0"
                                           "3\0"
                                           "4\0"
                                           "5\0",
                                           23),
                          {shipped::Record("LZH", {4, 11, 21, 23, 25}),
                           shipped::Record("Q4", {17})});
  EXPECT_EQ(Program(), kImage + shipped::SettingsBlock(settings) +
                           std::string(shipped::kWork2) + assoc);
  EXPECT_EQ(Names(), std::vector<std::string>({"ZAV.CFG", "zav"}));
}

TEST_F(Zavset, TheSameConfigTwiceGivesTheSameFile) {
  std::string config = "COLOR_01=白反\nMAG=mag\nMAG=magd\nTXT=less\n";
  WriteConfig(config);
  ASSERT_EQ(Run().exit_code, 0);
  std::string once = Program();
  ASSERT_EQ(Run().exit_code, 0);
  EXPECT_EQ(Program(), once);
  // A Shift-JIS file means the same as its UTF-8 form.
  WriteProgram(kShippedProgram);
  WriteConfig(sjis::FromUtf8(config));
  ASSERT_EQ(Run().exit_code, 0);
  EXPECT_EQ(Program(), once);
}

TEST_F(Zavset, ACommentsOnlyFileEmptiesTheTable) {
  WriteConfig("; nothing but comments\n;PAGER   =more\n");
  ASSERT_EQ(Run().exit_code, 0);
  std::string program = Program();
  EXPECT_EQ(SettingsOf(program), shipped::SettingsArea());
  EXPECT_EQ(AssocOf(program), std::string("\0\0\4\0\6\0", 6));
  EXPECT_EQ(program.size(), kShippedProgram.size() - 135 + 6);
}

TEST_F(Zavset, TheExampleFileGivesTheShippedFile) {
  WriteConfig(ReadFile(fs::path(ZAV_SOURCE_DIR) / "settool" / "ZAV.CFG"));
  Outcome outcome = Run();
  EXPECT_EQ(outcome.output, kBanner + kRewritten);
  EXPECT_EQ(Program(), kShippedProgram);
}

TEST_F(Zavset, FindsItsFilesWithoutRegardToCase) {
  fs::remove(dir_ / "zav");
  WriteProgram(kShippedProgram, "Zav.Exe");
  WriteConfig("MODE    =1\n", "zav.cfg");
  ASSERT_EQ(Run().exit_code, 0);
  EXPECT_EQ(SettingsOf(Program("Zav.Exe"))[85], 1);
  EXPECT_EQ(Names(), std::vector<std::string>({"Zav.Exe", "zav.cfg"}));
}

TEST_F(Zavset, AnInvalidLineAnywherePreventsEveryChange) {
  const struct {
    std::string config;
    std::string shown;  // what the error line shows
  } cases[] = {
      {"MODE    =5\nPAGER=type\n", "PAGER=type"},
      {"MODE    =5\nMODE    =4", "MODE    =4"},  // the last line, no line end
      {"MODE    =5\nCOLOR_05=ピンク\n", "COLOR_05=ピンク"},
      {"MODE    =5\nCOLOR_31=白\n", "COLOR_31=白"},
      {"MODE    =5\nCOLOR_7 =白\n", "COLOR_7 =白"},
      {"MODE    =5\nSEL_MK  =◆\n", "SEL_MK  =◆"},
      {"MODE    =5\nMAG =mag\n", "MAG =mag"},
      // A character that Shift-JIS cannot hold.
      {"MODE    =5\nLZH_ML  =\xF0\x9F\x98\x80\n", "LZH_ML  =?"},
      // The rest of a long line is a line of its own: 139 bytes, read as
      // 127 and 12.
      {"PAGER   =" + std::string(130, 'x') + "\n", std::string(12, 'x')},
      {";" + std::string(130, 'c') + "\n", std::string(4, 'c')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Refused(c.config), kBanner + Error(c.shown) + kInterrupted)
        << c.config;
  }
}

TEST_F(Zavset, ReportsEveryInvalidLineInOneRun) {
  std::string output = Refused(
      "QQUIT   =2\nMODE    =5\nMAGmag\n; fine\nLZH=zav -n\nH_LEV   =9\n");
  EXPECT_EQ(output, kBanner + Error("QQUIT   =2") + Error("MAGmag") +
                        Error("H_LEV   =9") + kInterrupted);
}

TEST_F(Zavset, ShowsBinaryGarbageWithoutControlBytes) {
  std::string output = Refused(
      "\x1B]0;title\x07\n\x01\x02\0\xFF\xFE\n\x83\n\x1A"
      "MODE    =4\n"sv);  // nothing after Ctrl-Z is read
  EXPECT_EQ(output, kBanner + Error("^[]0;title^G") +
                        Error("^A^B^@\xEF\xBF\xBD\xEF\xBF\xBD") +
                        Error("\xEF\xBF\xBD") + kInterrupted);
}

TEST_F(Zavset, ReadingStopsAtTheLimits) {
  // The 301st record and a string area past 30000 bytes each end the
  // reading after their line; the broken line after it is never read.
  auto extension = [](int i) {
    return std::string{static_cast<char>('A' + i / 26 % 26),
                       static_cast<char>('A' + i % 26),
                       static_cast<char>('0' + i / 676)};
  };
  std::string records, strings;
  for (int i = 0; i < 301; ++i) records += extension(i) + "=x\n";
  for (int i = 0; i < 300; ++i)
    strings += extension(i) + "=" + std::string(99, 'c') + "\n";
  const struct {
    std::string config;
    int records;
    int string_area;
  } cases[] = {{records, 301, 4 + 301 * 2}, {strings, 300, 4 + 300 * 100}};
  for (const auto& c : cases) {
    WriteProgram(kShippedProgram);
    WriteConfig(c.config + "MODE    =4\n");
    Outcome outcome = Run();
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.output, kBanner + kRewritten);
    std::string assoc = AssocOf(Program());
    EXPECT_EQ(Word(assoc, 0), c.records);
    EXPECT_EQ(Word(assoc, 2), c.string_area);
    EXPECT_EQ(assoc.size(),
              static_cast<size_t>(c.string_area) + 14 * c.records + 2);
  }
}

TEST_F(Zavset, HelpVersionAndArgumentsItDoesNotTake) {
  WriteConfig("MODE    =5\n");
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    const char* output;  // the start of it
    const char* errors;
  } cases[] = {
      {{"--help"}, 0, "zavset - writes the settings of ZAV.CFG", ""},
      {{"-h"}, 0, "zavset - writes the settings of ZAV.CFG", ""},
      {{"--version"}, 0, "zavset 5.00\n", ""},
      {{"ZAV.CFG"},
       1,
       "",
       "zavset: it takes no arguments, and was given \"ZAV.CFG\" (zavset "
       "--help tells more)\n"},
      {{"x", "y"},
       1,
       "",
       "zavset: it takes no arguments, and was given \"x\" (zavset --help "
       "tells more)\n"},
      {{"--frobnicate"},
       1,
       "",
       "zavset: unknown option --frobnicate (zavset --help tells more)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    Outcome run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.output.substr(0, std::strlen(c.output)), c.output);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(Program(), kShippedProgram);
  }
}

TEST_F(Zavset, RefusesToStartWithoutItsFiles) {
  fs::remove(dir_ / "ZAV.CFG");
  Outcome without_config = Run();
  EXPECT_EQ(without_config.exit_code, 1);
  EXPECT_EQ(without_config.output, kBanner + kCannotOpenConfig);
  EXPECT_EQ(Program(), kShippedProgram);

  fs::remove(dir_ / "zav");
  fs::create_directory(dir_ / "zav");  // a folder is no program file
  WriteConfig("MODE    =5\n");
  Outcome without_program = Run();
  EXPECT_EQ(without_program.exit_code, 1);
  EXPECT_EQ(without_program.output, kCannotOpenProgram);
}

TEST_F(Zavset, RefusesADamagedOrForeignProgramFile) {
  std::string tail = shipped::Tail();
  std::string no_marker = kShippedProgram;
  no_marker.replace(no_marker.find("s WORK>"), 7, "s_WORK>");
  std::string long_length = kShippedProgram;
  long_length.back() = '\x7F';  // L far beyond the start of the file
  std::string old_version =
      kImage + shipped::SettingsBlock(shipped::SettingsArea(), "4.00  ") +
      tail.substr(230);
  const struct {
    std::string program;
    std::string output;
  } cases[] = {
      {"", kDamaged},
      {"\x87", kDamaged},
      {std::string(4000, 'z'), kDamaged},
      {no_marker, kDamaged},
      {long_length, kDamaged},
      {tail.substr(10), kDamaged},  // the tail without its first bytes
      {old_version,
       "\n\n【 ＺＡｖ Ｋｉｔｅ 】　Version 4.00  \n\r\n"
       "      上記のバージョンを認識しました。\n"
       "\n\r対応バージョンでは、ありません。\n\n"},
  };
  WriteConfig("MODE    =5\n");
  for (const auto& c : cases) {
    WriteProgram(c.program);
    Outcome outcome = Run();
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(Program(), c.program);
  }
}

TEST_F(Zavset, ReplacesTheFileWholeKeepingItsModeBits) {
  fs::permissions(dir_ / "zav", fs::perms(0751));
  struct stat before;
  ASSERT_EQ(::stat((dir_ / "zav").c_str(), &before), 0);
  WriteConfig("MODE    =5\n");
  ASSERT_EQ(Run().exit_code, 0);
  struct stat after;
  ASSERT_EQ(::stat((dir_ / "zav").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0751u);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, not the old one
  EXPECT_EQ(SettingsOf(Program())[85], 5);
}

TEST_F(Zavset, RewritesTheFileALinkNames) {
  // zav linked into the folder from where it was built: the built file
  // takes the change and the link stays a link.
  fs::create_directory(dir_ / "build");
  fs::rename(dir_ / "zav", dir_ / "build" / "zav");
  fs::create_symlink("build/zav", dir_ / "zav");
  WriteConfig("MODE    =5\n");
  ASSERT_EQ(Run().exit_code, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "zav"));
  EXPECT_EQ(SettingsOf(folder_.Read("build/zav"))[85], 5);
  EXPECT_EQ(Names(), std::vector<std::string>({"ZAV.CFG", "build", "zav"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "build"),
                          fs::directory_iterator()),
            1);  // nothing left beside the built file
}

TEST_F(Zavset, RewritesAProgramThatIsRunning) {
  // A real executable with the tail: it runs as zav would, and a write into
  // a running program's file would be refused (ETXTBSY).
  WriteProgram(ReadFile("/bin/sleep") + shipped::Tail());
  std::string program = (dir_ / "zav").string();
  pid_t running = ::fork();
  if (running == 0) {
    ::execl(program.c_str(), "zav", "30", nullptr);
    _exit(127);
  }
  // Wait until the child runs the program file, not the test any more.
  fs::path exe = "/proc/" + std::to_string(running) + "/exe";
  fs::path running_file = fs::canonical(program);
  for (std::error_code error; fs::read_symlink(exe, error) != running_file;) {
    ASSERT_EQ(::waitpid(running, nullptr, WNOHANG), 0) << "it did not start";
    ::usleep(1000);
  }
  WriteConfig("MODE    =5\n");
  Outcome outcome = Run();
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.output, kBanner + kRewritten);
  EXPECT_EQ(SettingsOf(Program())[85], 5);
}

TEST_F(Zavset, AFailedRewriteLeavesTheOldFile) {
  WriteConfig("MODE    =5\n");
  std::vector<std::string> names = Names();
  auto expect_failed = [&](const Outcome& outcome, const std::string& why) {
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.output,
              kBanner + kRewriting +
                  "\rＺＡＶ．ＥＸＥを書換え出来ませんでした。\n（" + why +
                  "ZAV.EXE は元のままです。）\n");
    EXPECT_EQ(Program(), kShippedProgram);
    EXPECT_EQ(Names(), names);  // no temporary file stays behind
  };
  // The new file cannot grow beyond 1 KB: as on a full disk, the copy fails.
  expect_failed(Run({}, 1024), "ディスクに書込めません。");
  fs::permissions(dir_ / "zav", fs::perms(0555));
  expect_failed(Run(), "書込みが許されていません。");
}

#ifdef ZAVSET_TEST_ZAV
// The real zav from the build, with the tail its build appended.
TEST_F(Zavset, WorksOnTheRealProgramFile) {
  std::string zav = ReadFile(ZAVSET_TEST_ZAV);
  ASSERT_GT(zav.size(), shipped::Tail().size());
  EXPECT_EQ(zav.substr(zav.size() - shipped::Tail().size()), shipped::Tail());
  WriteProgram(zav);
  WriteConfig(ReadFile(fs::path(ZAV_SOURCE_DIR) / "settool" / "ZAV.CFG"));
  ASSERT_EQ(Run().exit_code, 0);
  EXPECT_EQ(Program(), zav);
}
#endif

}  // namespace
