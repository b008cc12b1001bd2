#include "outside/work_files.h"

#include <gtest/gtest.h>

#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "startup/environment.h"

namespace zav {
namespace {

struct WorkFilesTest : ::testing::Test {
  void SetUp() override {
    ResetWorkFilesState();
    drive.MakeFolder("WORK");
    SetWorkDir("T:\\WORK");
  }
  void TearDown() override { ResetWorkFilesState(); }
  dos::testing::TempDrive drive{'T'};
};

TEST_F(WorkFilesTest, EachRunHasAFolderOfItsOwn) {
  // A folder of that name is there already: another run's, or left by one
  // that was killed. It is never taken over.
  drive.MakeFolder("WORK/ZAV00001");
  drive.MakeFile("WORK/ZAV00001/ZAV_WORK.$$$", "their names\r\n");
  EXPECT_EQ(RunWorkDir(), "T:\\WORK\\ZAV00002\\");
  EXPECT_TRUE(WriteWorkFile(kResponseFileName, "A.TXT\r\n"));
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00002/ZAV_WORK.$$$"), "A.TXT\r\n");
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00001/ZAV_WORK.$$$"), "their names\r\n");

  // A second run at the same time (as a nested zav would be).
  ResetWorkFilesState();
  EXPECT_EQ(WorkFilePath("X"), "T:\\WORK\\ZAV00003\\X");
  LeaveRunWorkDir();  // empty: removed
  EXPECT_FALSE(drive.Exists("WORK/ZAV00003"));

  // The first run ends with a file left (an edited member): it stays.
  ResetWorkFilesState();
  EXPECT_EQ(RunWorkDir(), "T:\\WORK\\ZAV00003\\");
  EXPECT_TRUE(WriteWorkFile("README.DOC", "edited"));
  LeaveRunWorkDir();
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00003/README.DOC"), "edited");
}

TEST_F(WorkFilesTest, WithoutAUsableWorkDirectoryThereAreNoWorkFiles) {
  for (const char* work : {"T:\\GONE", ""}) {
    ResetWorkFilesState();
    SetWorkDir(work);
    EXPECT_EQ(RunWorkDir(), "");
    EXPECT_EQ(WorkFilePath(kResponseFileName), "");
    EXPECT_FALSE(WriteWorkFile(kResponseFileName, "A.TXT\r\n"));
  }
}

TEST_F(WorkFilesTest, AFileThatCannotBeWrittenWholeIsDeleted) {
  // A read-only file of the name cannot be truncated; one that LHA left
  // read-only is deleted all the same.
  ASSERT_NE(RunWorkDir(), "");
  drive.MakeFile("WORK/ZAV00001/README.DOC", "member");
  dos::SetAttributes("T:\\WORK\\ZAV00001\\README.DOC", 0x01);
  EXPECT_FALSE(WriteWorkFile("README.DOC", "text"));
  DeleteWorkFile("README.DOC");
  EXPECT_FALSE(drive.Exists("WORK/ZAV00001/README.DOC"));
  DeleteWorkFile("NONE.TXT");  // missing: nothing happens
}

}  // namespace
}  // namespace zav
