// Settings as a user sees them: a copy of the real zav, rewritten by the
// real zavset from a ZAV.CFG, shows the new column count and colour when it
// starts in a tmux pane.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/tmux.h"

namespace {

using zav_test::ColumnOf;
using zav_test::ReadFile;
using zav_test::TempDir;
using zav_test::TmuxSession;

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SettingsOnScreen, ARewrittenZavShowsFiveColumnsAndTheNewColour) {
  TempDir dir;
  fs::copy_file(ZAV_PROGRAM, dir.File("zav"));
  fs::create_directories(dir.File("files"));
  for (int i = 1; i <= 40; ++i)
    Write(dir.File("files/F" + std::to_string(100 + i) + ".DAT"), "x");
  // File names in red instead of yellow, five columns instead of two.
  Write(dir.File("ZAV.CFG"), "MODE    =5\r\nCOLOR_09=赤\r\n");
  std::string zavset = "cd " + dir.path() + " && " ZAVSET_PROGRAM " >" +
                       dir.File("zavset.out");
  ASSERT_EQ(std::system(zavset.c_str()), 0) << ReadFile(dir.File("zavset.out"));

  TmuxSession pane(80, 25,
                   "cd " + dir.File("files") + " && HOME=" + dir.path() +
                       " ZAV_DRIVES='E:=" + dir.File("files") + "' " +
                       dir.File("zav") + "; exec sleep 600");
  ASSERT_TRUE(pane.WaitForText("F118"));
  ASSERT_TRUE(pane.Idle());  // the screen read at once below
  // Entries run down 17 rows, then on to the next column, 16 columns apart.
  std::string row = pane.Capture()[6];
  EXPECT_EQ(ColumnOf(row, "F117"), 18) << row;
  EXPECT_EQ(ColumnOf(row, "F134"), 34) << row;
  // Names in bright red (the PC-98's red); yellow was the built-in colour.
  std::string coloured = pane.Capture(true)[7];
  EXPECT_NE(coloured.find("\x1b[91mF101"), std::string::npos) << coloured;
  EXPECT_EQ(coloured.find("\x1b[93m"), std::string::npos) << coloured;
}

// With the history kept (HIST=1), a zav whose history file no longer fits
// (ulimit -f, the limit's signal as a shell leaves it) keeps the old file
// whole, leaves nothing beside it and ends as usual, the terminal given
// back.
TEST(SettingsOnScreen, AHistoryThatDoesNotFitKeepsTheOldFile) {
  TempDir dir;
  fs::copy_file(ZAV_PROGRAM, dir.File("zav"));
  fs::create_directories(dir.File("files"));
  Write(dir.File("files/FILE.TXT"), "x");
  Write(dir.File("ZAV.CFG"), "HIST    =1\r\n");
  std::string zavset = "cd " + dir.path() + " && " ZAVSET_PROGRAM " >" +
                       dir.File("zavset.out");
  ASSERT_EQ(std::system(zavset.c_str()), 0) << ReadFile(dir.File("zavset.out"));
  std::string history;
  for (int i = 0; i < 30; ++i)
    history += "command line number " + std::to_string(100 + i) + "\r\n";
  Write(dir.File("ZAVHIST.DAT"), history);  // 750 bytes, the limit 512

  TmuxSession pane(80, 25,
                   "cd " + dir.File("files") + " && (ulimit -f 1; HOME=" +
                       dir.path() + " ZAV_DRIVES='E:=" + dir.File("files") +
                       "' exec " + dir.File("zav") + "); echo $? > " +
                       dir.File("exit") + "; stty -a > " + dir.File("stty") +
                       "; exec sleep 600");
  ASSERT_TRUE(pane.WaitForText("FILE"));
  pane.Press("q");
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return !ReadFile(dir.File("stty")).empty(); }));
  EXPECT_EQ(ReadFile(dir.File("exit")), "0\n");
  EXPECT_NE(ReadFile(dir.File("stty")).find(" icanon"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.File("ZAVHIST.DAT")), history);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".ZAVHIST"), std::string::npos) << name;
  }
}

}  // namespace
