#include "startup/history_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/history.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace zav {
namespace {

using dos::testing::TempDrive;
using namespace std::string_literals;

std::vector<std::string> Entries() {
  std::vector<std::string> entries;
  char buffer[kHistoryTextLimit];
  for (int n = 1; HistoryGet(n, buffer); ++n) entries.push_back(buffer);
  return entries;
}

using Lines = std::vector<std::string>;

TEST(HistoryFile, NameBesideTheProgram) {
  EXPECT_EQ(HistoryPath("C:\\BIN\\ZAV"), "C:\\BIN\\ZAVHIST.DAT");
  EXPECT_EQ(HistoryPath("ZAV"), "ZAVHIST.DAT");  // the current directory
  EXPECT_EQ(HistoryPath(""), "ZAVHIST.DAT");
  std::string kanji_dir = "C:\\"_sj + std::string("表"_sj);  // 95h 5Ch
  EXPECT_EQ(HistoryPath((kanji_dir + "ZAV").c_str()), "C:\\ZAVHIST.DAT");
}

TEST(HistoryFile, LineEndsAndEmptyLines) {
  struct Case {
    std::string contents;
    Lines entries;
  };
  const Case cases[] = {
      {"first\r\nsecond\r\nthird\r\n", {"first", "second", "third"}},
      {"first\nsecond\nthird", {"first", "second", "third"}},
      {"first\r\n\r\n\n\nsecond\r\n\x1A", {"first", "second"}},
      {"only line without an end", {"only line without an end"}},
      {"\r\n\n\x1A", {}},
      {"", {}},
      {"a\0b\r\nc"s, {"a", "c"}},  // a NUL ends the text of its line
  };
  TempDrive drive;
  for (const Case& c : cases) {
    drive.MakeFile("ZAVHIST.DAT", c.contents);
    HistoryLoad("T:\\ZAV");
    EXPECT_EQ(Entries(), c.entries) << c.contents;
  }
}

TEST(HistoryFile, OnlyTheFirst1024BytesCount) {
  TempDrive drive;
  std::string contents;
  for (int i = 0; i < 120; ++i)
    contents += "entry" + std::to_string(i) + "\r\n";
  ASSERT_GT(contents.size(), 1024u);
  drive.MakeFile("ZAVHIST.DAT", contents);
  HistoryLoad("T:\\ZAV");
  Lines entries = Entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front(), "entry0");
  // The list fills from the first line on; the file's later lines are the
  // ones pushed out.
  size_t used = 0;
  for (const std::string& e : entries) used += e.size() + 1;
  EXPECT_LE(used, kHistorySize);
  EXPECT_GT(used + 10, kHistorySize);
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i], "entry" + std::to_string(i));
}

TEST(HistoryFile, BinaryGarbageAndLongLinesStayInside) {
  TempDrive drive;
  std::string garbage;
  for (int i = 0; i < 2000; ++i) garbage += static_cast<char>(i * 37 % 256);
  drive.MakeFile("ZAVHIST.DAT", garbage);
  HistoryLoad("T:\\ZAV");
  for (const std::string& e : Entries()) EXPECT_LT(e.size(), kHistoryTextLimit);
  drive.MakeFile("ZAVHIST.DAT", std::string(900, 'L') + "\r\nshort\r\n");
  HistoryLoad("T:\\ZAV");
  EXPECT_EQ(Entries(), Lines{"short"});
}

TEST(HistoryFile, SaveAndLoadAgain) {
  TempDrive drive;
  HistoryClear();
  HistoryAdd("oldest");
  HistoryAdd("漢字の名前"_sj);
  HistoryAdd("NEWEST");
  HistorySave("T:\\ZAV");
  EXPECT_EQ(drive.ReadFile("ZAVHIST.DAT"),
            "NEWEST\r\n"_sj + std::string("漢字の名前"_sj) + "\r\noldest\r\n");
  Lines saved = Entries();
  HistoryLoad("T:\\ZAV");
  EXPECT_EQ(Entries(), saved);
  // A missing file gives an empty list; a directory that cannot take the
  // file saves nothing, silently.
  HistoryLoad("T:\\NOWHERE\\ZAV");
  EXPECT_TRUE(Entries().empty());
  HistoryAdd("x");
  HistorySave("T:\\NOWHERE\\ZAV");
  EXPECT_FALSE(drive.Exists("NOWHERE"));
}

// The file is replaced, never cut down: a full disk (here a file-size
// limit, whose signal the file services keep from ending the program)
// keeps the old history whole, and nothing is left beside it.
TEST(HistoryFile, ASaveThatDoesNotFitKeepsTheOldFile) {
  TempDrive drive;
  std::string old = "earlier command\r\n";
  drive.MakeFile("ZAVHIST.DAT", old);
  pid_t child = fork();
  if (child == 0) {
    HistoryClear();
    for (int i = 0; i < 20; ++i)
      HistoryAdd(("command number " + std::to_string(i)).c_str());
    struct rlimit limit = {64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    HistorySave("T:\\ZAV");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(drive.ReadFile("ZAVHIST.DAT"), old);
  dos::FindData found;
  EXPECT_EQ(dos::FindFirst("T:\\*.*", dos::kAttrHidden, &found), 0);
  EXPECT_STREQ(found.name, "ZAVHIST.DAT");
  EXPECT_EQ(dos::FindNext(&found), -dos::kNoMoreFiles);
}

}  // namespace
}  // namespace zav
