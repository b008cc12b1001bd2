#include "startup/main_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_list.h"
#include "archive/archive_test_support.h"
#include "console/frame.h"
#include "console/key_script_test_support.h"
#include "console/history.h"
#include "console/key_labels.h"
#include "console/text_screen.h"
#include "dialogs/key_guide.h"
#include "dialogs/menus.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/console.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"
#include "tests/shipped_tail.h"

namespace zav {
namespace {

using dos::testing::TempDrive;

// What the browser doubles are told to do, and what they were asked.
struct Script {
  std::vector<uint8_t> directory_outcomes;  // one per directory browser run
  std::vector<int> read_results;            // one per ReadArchive
  std::vector<int> archive_results;         // one per RunArchiveBrowser
  std::vector<std::string> calls;
} script;

void FakeDirectoryBrowser(const char* path, int returning) {
  script.calls.push_back("dir " + std::string(path) + " " +
                         std::to_string(returning));
  // The browser draws its header rows, as the real one does.
  for (int row = 0; row < 6; ++row) {
    MoveTextCursor(0, row);
    PutText(("header row " + std::to_string(row)).c_str());
  }
  BrowserOutcome = script.directory_outcomes.front();
  script.directory_outcomes.erase(script.directory_outcomes.begin());
  if (BrowserOutcome == 0) std::strcpy(CurrentPath, "T:\\ARC.LZH");
}

int FakeReadArchive() {
  script.calls.push_back("read");
  int result = script.read_results.front();
  script.read_results.erase(script.read_results.begin());
  if (result == 2) BrowserOutcome = 2;  // an unsupported layout
  return result;
}

int FakeArchiveBrowser() {
  script.calls.push_back("archive");
  int result = script.archive_results.front();
  script.archive_results.erase(script.archive_results.begin());
  return result;
}

constexpr BrowserCalls kFakes = {FakeDirectoryBrowser, FakeReadArchive,
                                 FakeArchiveBrowser};

struct MainLoopTest : ::testing::Test {
  // A nested run changes texts of the program's own tables: they are put
  // back, or the tests that run after it in this process see them.
  MainLoopTest()
      : directory_guide(KeyGuide(1)), archive_guide(KeyGuide(3)) {
    std::memcpy(quit_question, QuitQuestion(), sizeof quit_question);
  }
  ~MainLoopTest() override {
    KeyGuide(1) = directory_guide;
    KeyGuide(3) = archive_guide;
    std::memcpy(QuitQuestion(), quit_question, sizeof quit_question);
  }
  void SetUp() override {
    pc98::headless::Start();
    Settings = kBuiltInSettings;
    BrowserOutcome = NestedMode = 0;
    HistoryClear();
    script = Script{};
    UseTail(shipped::Tail());
  }
  // The program file, with the settings area bytes changed as given.
  void UseTail(std::string tail,
               std::initializer_list<std::pair<int, char>> settings = {}) {
    for (auto [offset, value] : settings)
      tail[kSettingsAreaOffset + offset] = value;
    drive.MakeFile("ZAV",
                   "\x7F"
                   "ELF image" +
                       tail);
  }
  int Run(std::vector<const char*> args) {
    args.insert(args.begin(), "zav");
    return RunZav(static_cast<int>(args.size()), args.data(), "T:\\ZAV",
                  kFakes);
  }
  TempDrive drive;
  const KeyGuideSet directory_guide, archive_guide;
  char quit_question[2];
};

TEST_F(MainLoopTest, CommandLineGivesTheStartPathAndNestedMode) {
  struct Case {
    std::vector<const char*> args;
    const char* start;
    uint8_t nested;
  };
  const Case cases[] = {
      {{}, "*.*", 0},
      {{"A:\\DOC"}, "A:\\DOC", 0},
      {{"-n", "ARC.LZH"}, "ARC.LZH", 1},
      {{"-Nothing", "ARC.LZH"}, "ARC.LZH", 1},  // two bytes count
      {{"ARC.LZH", "-n"}, "ARC.LZH", 0},
      {{"-N"}, "*.*", 1},
      {{"-x", "ARC.LZH"}, "-x", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    script.directory_outcomes = {1};
    EXPECT_EQ(Run(c.args), 0);
    EXPECT_EQ(script.calls,
              std::vector<std::string>{"dir " + std::string(c.start) + " 0"});
    EXPECT_EQ(NestedMode, c.nested);
  }
}

TEST_F(MainLoopTest, NestedModeChangesThreeTexts) {
  script.directory_outcomes = {0};
  script.read_results = {0};
  script.archive_results = {0};
  EXPECT_EQ(Run({"-n", "ARC.LZH"}), 0);
  EXPECT_EQ(std::string(KeyGuide(3).labels[0]), "      ");
  EXPECT_EQ(sjis::ToUtf8(KeyGuide(3).labels[9]), "Q:戻る");
  EXPECT_EQ(sjis::ToUtf8(KeyGuide(1).labels[9]), "Q:戻る");
  EXPECT_EQ(sjis::ToUtf8(KeyGuide(1).labels[0]), "L:装置");
  EXPECT_EQ(sjis::ToUtf8(QuitQuestion()), "戻ちゃうの？");
  EXPECT_EQ(script.calls,
            (std::vector<std::string>{"dir ARC.LZH 0", "read", "archive"}));
}

TEST_F(MainLoopTest, AlternatesBetweenTheBrowsers) {
  script.directory_outcomes = {0, 0, 1};
  script.read_results = {0, 1};  // the second archive cannot be read
  script.archive_results = {1};
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(script.calls,
            (std::vector<std::string>{"dir *.* 0", "read", "archive",
                                      "dir T:\\ARC.LZH 1", "read",
                                      "dir T:\\ARC.LZH 1"}));
  EXPECT_EQ(pc98::headless::Bells(), 1);  // after the failed open
}

TEST_F(MainLoopTest, ExitCodes) {
  struct Case {
    std::vector<uint8_t> directory;
    std::vector<int> read;
    int exit_code;
  };
  const Case cases[] = {
      {{1}, {}, 0},      // quit
      {{2}, {}, 2},      // the start path failed
      {{0}, {2}, 2},     // an archive layout that is not supported
      {{0, 2}, {1}, 2},  // bell, then the re-entry failed
  };
  for (const Case& c : cases) {
    SetUp();
    script.directory_outcomes = c.directory;
    script.read_results = c.read;
    EXPECT_EQ(Run({}), c.exit_code);
  }
}

TEST_F(MainLoopTest, EndOfRunWithAndWithoutTheFarewell) {
  struct Case {
    char end_mes;
    uint8_t outcome;
    const char* row3;  // from column 5
    int prompt_row;
  };
  const Case cases[] = {
      {1, 1, "  また、あなたに　逢 え る よ ネ  ", 5},  // and a face
      {1, 2, "r row 3", 5},  // no farewell after a failure
      {0, 1, "", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    UseTail(shipped::Tail(), {{68, c.end_mes}});
    script.directory_outcomes = {c.outcome};
    Run({});
    std::string row3 = pc98::RowText(3, 5, 40);
    EXPECT_EQ(row3.substr(0, std::strlen(c.row3)), c.row3);
    for (int row : {0, 1, 2, 4}) {
      EXPECT_EQ(pc98::RowText(row, 0, 11) == "header row ", row < c.prompt_row)
          << row;
    }
    EXPECT_EQ(pc98::RowText(5), std::string(80, ' '));
    EXPECT_EQ(dos::ConsoleCursorRow(), c.prompt_row);
    EXPECT_EQ(dos::ConsoleCursorColumn(), 0);
    EXPECT_TRUE(pc98::CurrentDisplayState().cursor_shown);
    EXPECT_TRUE(dos::KeyLineShown());  // as it was before the run
  }
}

void TypeIntoHistory(const char*, int) {
  HistoryAdd("typed");
  BrowserOutcome = 1;
}

TEST_F(MainLoopTest, HistoryIsReadAlwaysAndWrittenOnlyWithHist) {
  for (char hist : {0, 1}) {
    SetUp();
    UseTail(shipped::Tail(), {{74, hist}});
    drive.MakeFile("ZAVHIST.DAT", "earlier\n");
    const char* args[] = {"zav"};
    RunZav(1, args, "T:\\ZAV",
           {TypeIntoHistory, FakeReadArchive, FakeArchiveBrowser});
    char entry[kHistoryTextLimit];
    ASSERT_TRUE(HistoryGet(2, entry));
    EXPECT_STREQ(entry, "earlier");
    EXPECT_EQ(drive.ReadFile("ZAVHIST.DAT"),
              hist ? "typed\r\nearlier\r\n" : "earlier\n");
  }
}

TEST_F(MainLoopTest, DamagedProgramFileEndsBeforeAnyBrowser) {
  std::string tail = shipped::Tail();
  tail.replace(tail.find("WORK>"), 5, "WORK)");
  UseTail(tail);
  EXPECT_EQ(Run({}), 5);
  EXPECT_TRUE(script.calls.empty());
  EXPECT_EQ(pc98::RowText(0, 0, 26), "《 ＺＡＶが壊れています 》");
  EXPECT_TRUE(dos::KeyLineShown());
  EXPECT_FALSE(drive.Exists("ZAVHIST.DAT"));
}

TEST_F(MainLoopTest, DisplaySwitchesAndFrameStyleFromTheSettings) {
  UseTail(shipped::Tail(), {{70, 1}, {71, 1}, {72, 1}});
  script.directory_outcomes = {1};
  Run({});
  EXPECT_EQ(FrameStyle, 1);
  EXPECT_EQ(BackslashGlyph, 1);
  EXPECT_EQ(KanjiRomGlyphs, 1);
  SetUp();
  UseTail(shipped::Tail(), {{70, 0}});
  script.directory_outcomes = {1};
  Run({});
  EXPECT_EQ(FrameStyle, 0);
  EXPECT_EQ(BackslashGlyph, 0);
}

TEST_F(MainLoopTest, TheRealBrowsersAlternateOnAnArchive) {
  using namespace zav::testing;
  const std::string archive = Level0("DOC\\A.TXT", "a", {1}) + End();
  auto run = [&](std::vector<const char*> args, std::vector<Key> keys) {
    SetUp();
    ReleaseArchiveBlock();
    drive.MakeFile("ARC.LZH", archive);
    Press(keys);
    args.insert(args.begin(), "zav");
    try {
      return RunZav(static_cast<int>(args.size()), args.data(), "T:\\ZAV",
                    kBrowsers);
    } catch (const pc98::headless::ScriptExhausted&) {
      return -1;  // waiting for a key
    }
  };
  // RETURN on the archive shows its members; BS goes back to the folder
  // with the cursor on the archive; Q ends the run.
  EXPECT_EQ(run({}, {kReturn}), -1);
  EXPECT_EQ(pc98::RowText(6, 1, 24), "《  ARC.LZH  》  1 Files");
  EXPECT_EQ(ArchiveList.count, 1u);
  EXPECT_EQ(run({}, {kReturn, kBs}), -1);
  EXPECT_EQ(ArchiveList.entries, nullptr);
  EXPECT_STREQ(FileList[Cursor].name, "ARC.LZH");
  EXPECT_EQ(run({}, {kReturn, kBs, Letter('Q')}), 0);
  // Started on the archive, BS lists its folder.
  EXPECT_EQ(run({"ARC.LZH"}, {kBs}), -1);
  EXPECT_STREQ(FileList[Cursor].name, "ARC.LZH");
  EXPECT_STREQ(CurrentPattern, "*.*");
  // A nested run ends with BS, the header as it was (no farewell).
  EXPECT_EQ(run({"-n", "ARC.LZH"}, {kBs}), 0);
  EXPECT_EQ(BrowserOutcome, 0);
  EXPECT_EQ(pc98::RowText(3, 3, 9), "DOC/A.TXT");
  ReleaseListBlock();
}

TEST_F(MainLoopTest, CriticalErrorsAreCounted) {
  script.directory_outcomes = {1};
  Run({});
  TempDrive gone('S');
  std::filesystem::rename(gone.root(), gone.root() + ".away");
  CritErrCount = 0;
  EXPECT_FALSE(dos::DriveReady(19));
  EXPECT_EQ(CritErrCount, 1);
  std::filesystem::rename(gone.root() + ".away", gone.root());
}

}  // namespace
}  // namespace zav
