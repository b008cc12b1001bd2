#include "dirbrowser/path_spec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dirbrowser/file_list.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"

namespace zav {
namespace {

using dos::testing::TempDrive;

struct PathSpecTest : ::testing::Test {
  void SetUp() override {
    drive.MakeFolder("DOC");
    drive.MakeFolder("DOC/OLD");
    other.MakeFolder("WORK");
    other.MakeFolder("WORK/SUB");
    ASSERT_EQ(dos::ChangeDirectory("U:\\WORK"), 0);  // U:'s own directory
    dos::SetCurrentDrive('T' - 'A');
    ASSERT_EQ(dos::ChangeDirectory("T:\\DOC"), 0);
  }
  TempDrive other{'U'};
  TempDrive drive{'T'};  // made last: the current drive
};

TEST_F(PathSpecTest, PathsBecomeSpecifications) {
  struct Case {
    const char* path;
    const char* spec;
    int length;
  };
  const Case cases[] = {
      {"*.*", "T:\\DOC\\*.*", 7},
      {"OLD\\*.TXT", "T:\\DOC\\OLD\\*.TXT", 11},
      {"OLD\\", "T:\\DOC\\OLD\\*.*", 11},
      {"\\", "T:\\*.*", 3},
      {"\\README", "T:\\README", 3},
      {"T:\\DOC\\", "T:\\DOC\\*.*", 7},
      {"", "T:\\DOC\\*.*", 7},
      {"T:", "T:\\DOC\\*.*", 7},
      // Another drive's relative path starts in its own directory.
      {"U:SUB", "U:\\WORK\\SUB", 8},
      {"U:\\", "U:\\*.*", 3},
      // "." and ".." are resolved on the text; ".." at the root stays.
      {"..", "T:\\*.*", 3},
      {".", "T:\\DOC\\*.*", 7},
      {"..\\DOC\\.\\OLD\\..\\*.C", "T:\\DOC\\*.C", 7},
      {"\\..\\..\\A.LZH", "T:\\A.LZH", 3},
      {"OLD/*.TXT", "T:\\DOC\\OLD\\*.TXT", 11},
  };
  for (const Case& c : cases) {
    char spec[kCurrentPathSize];
    EXPECT_EQ(MakePathSpec(c.path, spec), c.length) << c.path;
    EXPECT_STREQ(spec, c.spec) << c.path;
  }
}

TEST_F(PathSpecTest, FailsForADriveThatDoesNotAnswerOrAPathTooLong) {
  char spec[kCurrentPathSize];
  EXPECT_EQ(MakePathSpec("Q:*.*", spec), 0);
  EXPECT_STREQ(spec, "Q:");
  EXPECT_EQ(MakePathSpec("Q:\\DOC\\*.*", spec), 0);
  // T:\, the directory and its backslash, *.*: 79 bytes fit, 80 do not.
  std::string longest = "\\" + std::string(72, 'A') + "\\";
  EXPECT_EQ(MakePathSpec(longest.c_str(), spec), 76);
  EXPECT_EQ(std::strlen(spec), 79u);
  std::string too_long = "\\" + std::string(73, 'A') + "\\";
  EXPECT_EQ(MakePathSpec(too_long.c_str(), spec), kPathTooLong);
}

TEST_F(PathSpecTest, EnteringTheListedDirectory) {
  std::strcpy(CurrentPath, "U:\\WORK\\SUB\\*.*");
  DirPartLength = 12;
  EXPECT_EQ(EnterListedDirectory(), 0);
  EXPECT_EQ(dos::GetCurrentDrive(), 'U' - 'A');
  std::string current;
  dos::GetCurrentDirectory(0, &current);
  EXPECT_EQ(current, "WORK\\SUB");

  std::strcpy(CurrentPath, "T:\\*.*");
  DirPartLength = 3;
  EXPECT_EQ(EnterListedDirectory(), 0);
  EXPECT_EQ(dos::GetCurrentDrive(), 'T' - 'A');
  dos::GetCurrentDirectory(0, &current);
  EXPECT_EQ(current, "");

  std::strcpy(CurrentPath, "T:\\GONE\\*.*");
  DirPartLength = 8;
  EXPECT_LT(EnterListedDirectory(), 0);
}

}  // namespace
}  // namespace zav
