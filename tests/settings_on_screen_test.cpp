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
  // Entries run down 17 rows, then on to the next column, 16 columns apart.
  std::string row = pane.Capture()[6];
  EXPECT_EQ(ColumnOf(row, "F117"), 18) << row;
  EXPECT_EQ(ColumnOf(row, "F134"), 34) << row;
  // Names in bright red (the PC-98's red); yellow was the built-in colour.
  std::string coloured = pane.Capture(true)[7];
  EXPECT_NE(coloured.find("\x1b[91mF101"), std::string::npos) << coloured;
  EXPECT_EQ(coloured.find("\x1b[93m"), std::string::npos) << coloured;
}

}  // namespace
