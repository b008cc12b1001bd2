#include "console/idle_file_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_test_support.h"
#include "dialogs/prompts.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"

namespace zav {
namespace {

using dos::testing::TempDrive;

TEST(IdleFileList, TwoColumnsOfMatchingFilesUpToTheCapacity) {
  StartTestScreen();
  TempDrive drive;
  for (int i = 0; i < 40; ++i) drive.MakeFile("F" + std::to_string(100 + i));
  drive.MakeFolder("ADIR");
  drive.MakeFile(".hidden");
  std::strcpy(InputBuffer, "T:\\*.*");
  IdleListState = 0;
  IdleFileList();
  EXPECT_EQ(IdleListState, 0xFF);  // (23 - 7) * 2 = 32 names, then stop
  EXPECT_EQ(pc98::RowText(6, 51, 4), "F100");
  EXPECT_EQ(pc98::RowText(6, 65, 4), "F101");
  EXPECT_EQ(pc98::RowText(7, 51, 4), "F102");
  EXPECT_EQ(pc98::RowText(21, 65, 4), "F131");
  EXPECT_EQ(pc98::RowText(22, 51, 4), "    ");
  EXPECT_EQ(pc98::text_vram.attrs[6 * 80 + 51], Settings.COLOR_14);
  IdleFileList();  // finished: nothing more happens
  EXPECT_EQ(pc98::RowText(22, 51, 4), "    ");
}

TEST(IdleFileList, OnlyFilesInLowerCaseWhenAsked) {
  StartTestScreen();
  TempDrive drive;
  drive.MakeFolder("ADIR");
  drive.MakeFile(".hidden");
  drive.MakeFile("readme.txt");
  Settings.CRT_KO = 1;
  std::strcpy(InputBuffer, "T:\\*.*");
  IdleListState = 0;
  IdleFileList();
  EXPECT_EQ(IdleListState, 0xFF);
  EXPECT_EQ(pc98::RowText(6, 51, 14), "readme.txt    ");
  EXPECT_EQ(pc98::RowText(6, 65, 4), "    ");
}

}  // namespace
}  // namespace zav
