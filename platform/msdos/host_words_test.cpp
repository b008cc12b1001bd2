#include "platform/msdos/host_words.h"

#include <gtest/gtest.h>

#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace dos {
namespace {

TEST(HostWords, HostPathsBecomeDosPaths) {
  testing::TempDrive drive('T');
  drive.MakeFolder("Long Folder Name");
  drive.MakeFile("Long Folder Name/readme.txt");
  std::string folder = drive.HostPath("Long Folder Name");
  struct Case {
    std::string host;
    std::string dos;
  };
  const Case cases[] = {
      {folder, "T:\\LONGFO~1"},
      {folder + "/", "T:\\LONGFO~1\\"},
      {folder + "/readme.txt", "T:\\LONGFO~1\\README.TXT"},
      {folder + "/*.txt", "T:\\LONGFO~1\\*.txt"},
      {folder + "/new.lzh", "T:\\LONGFO~1\\new.lzh"},
      {drive.HostPath(""), "T:\\"},
  };
  for (const Case& c : cases) {
    std::string dos_word;
    EXPECT_TRUE(DosWordOf(c.host, &dos_word)) << c.host;
    EXPECT_EQ(dos_word, c.dos) << c.host;
  }
}

TEST(HostWords, OtherWordsAreShiftJisAsTheyStand) {
  std::string dos_word;
  EXPECT_TRUE(DosWordOf("-n", &dos_word));
  EXPECT_EQ(dos_word, "-n");
  EXPECT_TRUE(DosWordOf("日記.lzh", &dos_word));
  EXPECT_EQ(dos_word, "日記.lzh"_sj);
  EXPECT_TRUE(DosWordOf("A:\\DOC\\*.*", &dos_word));
  EXPECT_EQ(dos_word, "A:\\DOC\\*.*");
  EXPECT_TRUE(DosWordOf("\x93\xfa\x8b\x4c", &dos_word));  // Shift-JIS already
  EXPECT_EQ(dos_word, "\x93\xfa\x8b\x4c");
  EXPECT_FALSE(DosWordOf("\xF0\x9F\x98\x80.txt", &dos_word));
  EXPECT_EQ(dos_word, "?.txt");
}

}  // namespace
}  // namespace dos
