#include "outside/run_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/path_spec.h"
#include "outside/lha_command_lines.h"
#include "platform/msdos/console.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using dos::testing::ScriptedChildren;
using dos::testing::StartedChild;
using dos::testing::TempDrive;
using Argv = std::vector<std::string>;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

const std::string kAnyKey = "《 好きなキーを押してネ 》"_sj;

// What the screen and the console were like while the child ran.
struct DuringChild {
  std::string row2, row3;
  int console_row = -1;
  bool key_line = false, cursor = false, terminal = false;
};

struct RunProgramTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    std::strcpy(CurrentPath, "T:\\SUB\\*.*");
    DirPartLength = 7;
    drive.MakeFolder("SUB");
    EnterListedDirectory();
    CommandLineFile[0] = '\0';
    LastMessage = 0;
  }

  // The next child looks at the screen and answers `status`.
  void WatchChild(int status = 0) {
    children.Answer([this, status](const StartedChild&) {
      during.row2 = pc98::RowText(2, 0, 2);
      during.row3 = Trimmed(pc98::RowText(3));
      during.console_row = dos::ConsoleCursorRow();
      during.key_line = dos::KeyLineShown();
      during.cursor = pc98::CurrentDisplayState().cursor_shown;
      during.terminal = pc98::headless::ChildOwnsTerminal();
      // The child moves elsewhere: it must not carry over.
      dos::ChangeDirectory("T:\\");
      return status;
    });
  }

  TempDrive drive;
  ScriptedChildren children;
  DuringChild during;
};

TEST_F(RunProgramTest, ATypedLineRunsUnderTheShortHeaderAndPauses) {
  WatchChild();
  std::strcpy(InputBuffer, "ls -l | wc > out; cd /");
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanSpace, ' '));
  RunCommandLine(kDirectoryScheme, 1);

  ASSERT_EQ(children.Started().size(), 1u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"/bin/sh", "-c", "ls -l | wc > out; cd /"}));
  EXPECT_EQ(children.Started()[0].cwd, drive.HostPath("SUB"));
  // Short: the frame ends on row 2 and row 3 is free for the output.
  EXPECT_EQ(during.row2, "└─");
  EXPECT_EQ(during.row3, "");
  EXPECT_EQ(during.console_row, 3);
  EXPECT_TRUE(during.key_line);
  EXPECT_TRUE(during.cursor);
  EXPECT_TRUE(during.terminal);
  // After it: the pause after the child's output, a key, and everything
  // back: key line and cursor hidden, the listed directory, Full header.
  EXPECT_EQ(pc98::headless::ConsoleText(), "\r\n" + kAnyKey);
  EXPECT_EQ(pc98::headless::ScriptLeft(), 0u);
  EXPECT_FALSE(dos::KeyLineShown());
  EXPECT_FALSE(pc98::CurrentDisplayState().cursor_shown);
  char cwd[64];
  ASSERT_EQ(dos::GetCurrentDirectory(0, cwd), 0);
  EXPECT_STREQ(cwd, "SUB");
  EXPECT_EQ(pc98::RowText(2, 0, 2), "├─");
  EXPECT_EQ(pc98::headless::Bells(), 0);
}

TEST_F(RunProgramTest, WithoutPauseTheRunEndsAtOnce) {
  WatchChild(3);  // the shell's status does not matter
  std::strcpy(InputBuffer, "view README.TXT");
  std::strcpy(CommandLineFile, "README.TXT");
  RunCommandLine(kArchiveScheme, 0);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"/bin/sh", "-c", "view 'README.TXT'"}));
  EXPECT_EQ(pc98::headless::ConsoleText(), "");
  EXPECT_STREQ(CommandLineFile, "");  // used once
  EXPECT_EQ(LastMessage, 0);
}

TEST_F(RunProgramTest, AShellThatCannotStartGivesMessage7AndNoPause) {
  children.Answer(-1);
  std::strcpy(InputBuffer, "ls");
  // The pop-up waits with the message on the full header.
  EXPECT_THROW(RunCommandLine(kDirectoryScheme, 1), pc98::headless::ScriptExhausted);
  EXPECT_EQ(Trimmed(pc98::RowText(3, 5, 40)), " 作業用メモリが足りないヨ｡");
  EXPECT_EQ(pc98::RowText(2, 0, 2), "├─");
  EXPECT_EQ(pc98::headless::Bells(), 1);
  // A key closes it and the run ends without the pause.
  children.Answer(-1);
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanSpace, ' '));
  RunCommandLine(kDirectoryScheme, 1);
  EXPECT_EQ(LastMessage, 7);
  EXPECT_EQ(pc98::headless::ConsoleText().find(kAnyKey), std::string::npos);
  EXPECT_EQ(pc98::headless::ScriptLeft(), 0u);
}

TEST_F(RunProgramTest, ACommandLineTooLongIsRefusedNotCut) {
  std::string command(120, 'c');
  pc98::headless::PushKey(pc98::KeyWord(pc98::kScanSpace, ' '));
  std::strcpy(InputBuffer, "before");
  EXPECT_FALSE(PutCommandLine(command.c_str(), "README.TXT"));
  EXPECT_EQ(LastMessage, 7);
  EXPECT_STREQ(InputBuffer, "before");
  EXPECT_TRUE(PutCommandLine(command.substr(0, 116).c_str(), "README.TXT"));
  EXPECT_EQ(std::string(InputBuffer), command.substr(0, 116) + " README.TXT");
  EXPECT_TRUE(PutCommandLine("", "GAME.COM"));
  EXPECT_STREQ(InputBuffer, "GAME.COM");
  EXPECT_STREQ(CommandLineFile, "GAME.COM");
}

TEST_F(RunProgramTest, LhaGetsItsVectorAndAnswersItsStatus) {
  children.Answer(1);
  LhaArgs args{{"LHA ", "a", "-a1h2z2", "T:\\ARC.LZH", "@T:\\W\\ZAV_WORK.$$$",
                nullptr, nullptr}};
  EXPECT_EQ(RunLha(args), 1);
  LhaArgs remove{{"LHA ", "d", "-p", "T:\\ARC.LZH", " ", "SRC/A.C", nullptr}};
  EXPECT_EQ(RunLha(remove), 0);
  ASSERT_EQ(children.Started().size(), 2u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"LHA", "a", "-a1h2z2", "T:\\ARC.LZH", "@T:\\W\\ZAV_WORK.$$$"}));
  EXPECT_EQ(children.Started()[1].argv,
            (Argv{"LHA", "d", "-p", "T:\\ARC.LZH", " ", "SRC/A.C"}));
  children.Missing("LHA");
  children.Missing("lha");
  EXPECT_EQ(RunLha(args), -1);
  EXPECT_EQ(children.Started().size(), 2u);
}

TEST_F(RunProgramTest, QuietLinesLeaveTheScreenAlone) {
  std::string before = pc98::RowText(1);
  EXPECT_EQ(RunQuietly(LhaImportCommentsLine("T:\\A.LZH", "T:\\W\\").c_str()), 0);
  EXPECT_EQ(RunQuietly(LhaExportCommentsLine("T:\\A.LZH", "T:\\W\\").c_str()), 0);
  ASSERT_EQ(children.Started().size(), 2u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"LHA", "x", "-pcn2", "T:\\A.LZH", "T:\\W\\", "_FILES_A.ZAV"}));
  EXPECT_FALSE(children.Started()[0].output_discarded);
  EXPECT_EQ(children.Started()[1].argv,
            (Argv{"LHA", "a", "-cn2", "T:\\A.LZH", "T:\\W\\_FILES_A.ZAV"}));
  EXPECT_TRUE(children.Started()[1].output_discarded);
  EXPECT_EQ(pc98::RowText(1), before);
  EXPECT_EQ(RunQuietly(""), -1);
}

}  // namespace
}  // namespace zav
