#include "dirbrowser/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dirbrowser/list_test_support.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using dos::testing::TempDrive;

struct FileListTest : ::testing::Test {
  void SetUp() override { Settings = kBuiltInSettings; }
  void TearDown() override { ReleaseListBlock(); }
  int Read(const char* spec) {
    AllocateListBlock();
    return ReadDirectory(spec, FileList.entries, FileList.capacity);
  }
  TempDrive drive{'T'};
};

TEST_F(FileListTest, RecordsAsMsDosFindsThem) {
  drive.MakeFile("A.TXT", "abc");
  drive.MakeFolder("ABCDEFGH.IJK");
  drive.MakeFolder("SUB");
  MarkedCount = 3;
  MarkedBytes = 99;
  ASSERT_EQ(Read("T:\\*.*"), 3);
  // A root has no "..": the list starts with the entries themselves.
  EXPECT_EQ(ListNames(),
            (std::vector<std::string>{"A.TXT", "ABCDEFGH.IJK\\", "SUB\\"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(int{FileList[i].ordinal}, i + 1);
    EXPECT_EQ(int{FileList[i].flags}, 0);
    EXPECT_EQ(FileList[i].comment[0], '\0');
  }
  const FileEntry& file = FileList[0];
  EXPECT_EQ(uint32_t{file.size}, 3u);
  EXPECT_EQ(file.attrib & 0x30, 0x20);
  int handle = dos::Open("T:\\A.TXT", dos::kReadOnly);
  uint16_t time, date;
  ASSERT_EQ(dos::GetFileTime(handle, &time, &date), 0);
  dos::Close(handle);
  EXPECT_EQ(uint16_t{file.time}, time);
  EXPECT_EQ(uint16_t{file.date}, date);
  // Twelve characters and the backslash, still NUL-terminated.
  EXPECT_TRUE(IsDirectory(FileList[1]));
  EXPECT_EQ(uint32_t{FileList[1].size}, 0u);
  EXPECT_EQ(FileList[1].name[13], '\0');
  EXPECT_EQ(MarkedCount, 0);
  EXPECT_EQ(MarkedBytes, 0u);

  ASSERT_EQ(Read("T:\\SUB\\*.*"), 1);
  EXPECT_EQ(ListNames(), std::vector<std::string>{"..\\"});
  EXPECT_TRUE(IsParentEntry(FileList[0]));
}

TEST_F(FileListTest, HostNamesGetStableAliasesThatLeadBackToTheirFiles) {
  const std::vector<std::string> host_names = {"LongName Document.txt",
                                               "readme",
                                               "Data.txt",
                                               "DATA.TXT",
                                               "日記.txt",
                                               "長い日本語の名前.txt",
                                               "bad\xff\xfename.txt"};
  for (const std::string& name : host_names) drive.MakeFile(name, name);
  drive.MakeFile(".profile");
  drive.MakeFifo("pipe");
  drive.MakeFolder("target");
  drive.MakeFile("target/inside.txt");
  drive.MakeLink("link", "target");

  ASSERT_EQ(Read("T:\\*.*"), 9);
  std::vector<std::string> names = ListNames();
  for (const char* expected : {"LONGNA~1.TXT", "README", "DATA.TXT",
                               "DATA~1.TXT", "LINK\\", "TARGET\\"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
        << expected;
  EXPECT_NE(std::find(names.begin(), names.end(), "日記.TXT"_sj), names.end());
  for (const std::string& name : names) {
    EXPECT_EQ(name.find('.'), name.rfind('.')) << name;  // 8.3, upper case
    EXPECT_LE(name.size(), 13u);
    for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
  }

  // Each name opens the file it stands for, and a new read gives the same
  // names.
  for (const std::string& name : names) {
    if (name.back() == '\\') continue;
    int handle = dos::Open(("T:\\" + name).c_str(), dos::kReadOnly);
    ASSERT_GE(handle, 0) << name;
    char contents[64] = {};
    long got = dos::Read(handle, contents, sizeof contents - 1);
    dos::Close(handle);
    std::string host_path;
    ASSERT_EQ(dos::HostPath(("T:\\" + name).c_str(), &host_path), 0);
    std::string host_name = host_path.substr(host_path.rfind('/') + 1);
    EXPECT_EQ(std::string(contents, got), host_name) << name;
  }
  Read("T:\\*.*");
  EXPECT_EQ(ListNames(), names);
  // The link lists as the folder it points to.
  EXPECT_EQ(Read("T:\\LINK\\*.*"), 2);
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"..\\", "INSIDE.TXT"}));
}

TEST_F(FileListTest, ReadingStopsAtTheCapacityInReadOrder) {
  for (const char* name : {"E", "D", "C", "B", "A"}) drive.MakeFile(name);
  AllocateListBlock();
  EXPECT_EQ(ReadDirectory("T:\\*.*", FileList.entries, 3), 3);
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(ListCut);
  EXPECT_EQ(ReadDirectory("T:\\*.*", FileList.entries, 5), 5);
  EXPECT_FALSE(ListCut);  // all there is, exactly
  // No block at all (no memory left) reads nothing.
  EXPECT_EQ(ReadDirectory("T:\\*.*", nullptr, 0), 0);
}

TEST_F(FileListTest, NothingMatchingReadsNothing) {
  drive.MakeFile("A.TXT");
  for (const char* spec :
       {"T:\\*.DOC", "T:\\NOWHERE\\*.*", "T:\\A.TXT\\*.*", "Q:\\*.*"})
    EXPECT_EQ(Read(spec), 0) << spec;
}

TEST_F(FileListTest, FinishingSortsByTheSettingAndClearsTheCommentFlag) {
  drive.MakeFile("B", "12345");
  drive.MakeFile("A", "1");
  drive.MakeFile("C", "123");
  Read("T:\\*.*");
  CommentsDirty = 1;
  Settings.SEL_SORT = 2;  // size
  FinishListRead();
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(CommentsDirty, 0);
  EXPECT_EQ(FileList.count, 3);
}

}  // namespace
}  // namespace zav
