#include "startup/load_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_test_support.h"
#include "platform/msdos/console.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/glyphs.h"
#include "startup/assoc_table.h"
#include "startup/program_tail.h"
#include "startup/settings_block.h"
#include "tests/shipped_tail.h"

namespace zav {
namespace {

using dos::testing::TempDrive;

constexpr size_t kArea = kSettingsAreaOffset;  // settings area in the tail

// An executable image of some size, then the tail.
std::string ProgramFile(const std::string& tail) {
  return "\x7F"
         "ELF" +
         std::string(5000, '\x90') + tail;
}

struct LoadTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    AssocTable.clear();
  }
  int Load(const std::string& contents) {
    drive.MakeFile("ZAV", contents);
    return LoadSettings("T:\\ZAV");
  }
  TempDrive drive;
};

TEST_F(LoadTest, ShippedTail) {
  std::string tail = shipped::Tail();
  tail.replace(kArea + 0, 5, "less\0", 5);    // PAGER
  tail[kArea + 85] = 5;                       // MODE
  tail.replace(kVersionOffset, 6, "9.99a ");  // version text
  ASSERT_EQ(Load(ProgramFile(tail)), 0);
  EXPECT_STREQ(Settings.PAGER, "less");
  EXPECT_EQ(Settings.MODE, 5);
  EXPECT_STREQ(Settings.version, "9.99a ");
  EXPECT_STREQ(Settings.EDITOR, "vz");
  EXPECT_EQ(AssocTable.size(), 135u);
  EXPECT_EQ(AssocRecordCount(), 6);
  EXPECT_EQ(std::string(AssocRecordAt(2).extension, 3), "MAG");
}

TEST_F(LoadTest, LastSevenSettingsBytesKeepTheirBuiltInValues) {
  std::string tail = shipped::Tail();
  for (size_t offset = 180; offset < 196; ++offset)
    tail[kArea + offset] = '\x5A';
  ASSERT_EQ(Load(ProgramFile(tail)), 0);
  const uint8_t* area = reinterpret_cast<const uint8_t*>(&Settings) + kArea;
  EXPECT_EQ(area[188], 0x5A);
  for (size_t offset = 189; offset < 196; ++offset)
    EXPECT_EQ(area[offset], 0) << offset;
}

TEST_F(LoadTest, AssociationBlocksOfOtherLengthsAreFoundFromTheEnd) {
  std::string image(reinterpret_cast<const char*>(&kBuiltInSettings),
                    kSettingsBlockSize);
  image[kArea + 67] = 1;  // QQUIT, to see the block was taken
  std::vector<AssocDefinition> one = {{"TXT", {"less"}}};
  std::vector<AssocDefinition> many;
  for (int i = 0; i < 320; ++i)
    many.push_back({"X" + std::to_string(i % 100),
                    {std::string(100, static_cast<char>('a' + i % 26))}});
  for (const auto& definitions : {one, many}) {
    std::string block = BuildAssocTable(definitions);
    SetUp();
    ASSERT_EQ(Load(ProgramFile(BuildProgramTail(image, block))), 0);
    EXPECT_EQ(Settings.QQUIT, 1);
    EXPECT_EQ(AssocTable.size(), block.size());
    EXPECT_EQ(AssocRecordCount(), static_cast<int>(definitions.size()));
  }
  EXPECT_GE(BuildAssocTable(many).size(), 32768u);
}

TEST_F(LoadTest, DamagedFilesEndWithTheMessageAndExitCode5) {
  std::string good = ProgramFile(shipped::Tail());
  std::string no_marker = good;
  no_marker.replace(no_marker.find("WORK>"), 5, "WORK!");
  std::string long_l = good;
  long_l[long_l.size() - 2] = '\xFF';
  long_l[long_l.size() - 1] = '\x7F';
  // L = 0: the window lies in the last 226 bytes, with a marker so late
  // that the settings after it would run past the end of the file.
  std::string late_marker(400, 'x');
  late_marker.replace(late_marker.size() - 226 + 30, 5, "WORK>");
  late_marker += std::string(2, '\0');
  const std::string cases[] = {
      no_marker,
      long_l,
      shipped::Tail().substr(100),  // truncated
      late_marker,
      "Z",
      "",
  };
  for (const std::string& contents : cases) {
    SetUp();
    EXPECT_EQ(Load(contents), kDamagedProgramFile) << contents.size();
    EXPECT_EQ(std::memcmp(&Settings, &kBuiltInSettings, sizeof Settings), 0);
    EXPECT_TRUE(AssocTable.empty());
    EXPECT_TRUE(dos::KeyLineShown());  // the console is given back
    EXPECT_TRUE(pc98::CurrentDisplayState().cursor_shown);
    EXPECT_EQ(pc98::RowText(0, 0, 26), "《 ＺＡＶが壊れています 》");
  }
  SetUp();
  EXPECT_EQ(LoadSettings("T:\\MISSING"), kDamagedProgramFile);
  // A program in a folder that no drive maps is out of reach, not damaged.
  SetUp();
  EXPECT_EQ(LoadSettings(""), kDamagedProgramFile);
  EXPECT_TRUE(dos::KeyLineShown());
  EXPECT_EQ(pc98::RowText(0, 0, 51),
            "《 ＺＡＶのあるﾌｫﾙﾀﾞが、どのﾄﾞﾗｲﾌﾞにもありません 》");
}

}  // namespace
}  // namespace zav
