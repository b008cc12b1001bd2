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
      {folder + "/New Folder/", "T:\\LONGFO~1\\New Folder\\"},
      {folder + "/../Long Folder Name/readme.txt", "T:\\LONGFO~1\\README.TXT"},
      {drive.HostPath(""), "T:\\"},
  };
  for (const Case& c : cases) {
    std::string dos_word;
    EXPECT_TRUE(DosWordOf(c.host, &dos_word)) << c.host;
    EXPECT_EQ(dos_word, c.dos) << c.host;
  }
}

// A name Shift-JIS cannot spell can only be typed as the host has it:
// relative to the working directory (the current directory of T:).
TEST(HostWords, NamesShiftJisCannotSpellAreHostPaths) {
  testing::TempDrive drive('T');
  drive.MakeFolder("\xF0\x9F\x98\x80 notes");
  drive.MakeFile("\xF0\x9F\x98\x80 notes/a.txt");
  struct Case {
    std::string host;
    std::string dos;
  };
  const Case cases[] = {
      {"\xF0\x9F\x98\x80 notes", "T:\\_NOTES~1"},
      {"\xF0\x9F\x98\x80 notes/", "T:\\_NOTES~1\\"},
      {"\xF0\x9F\x98\x80 notes/a.txt", "T:\\_NOTES~1\\A.TXT"},
      {"\xF0\x9F\x98\x80 notes/新しい.lzh", "T:\\_NOTES~1\\新しい.lzh"_sj},
      {"./\xF0\x9F\x98\x80 notes/*.txt", "T:\\_NOTES~1\\*.txt"},
  };
  for (const Case& c : cases) {
    std::string dos_word;
    EXPECT_TRUE(DosWordOf(c.host, &dos_word)) << c.host;
    EXPECT_EQ(dos_word, c.dos) << c.host;
  }
  // Nothing of that name, and no way to spell the one to be made.
  std::string dos_word;
  EXPECT_FALSE(
      DosWordOf("\xF0\x9F\x98\x80 notes/\xF0\x9F\x98\x80.txt", &dos_word));
  EXPECT_EQ(dos_word, "? notes/?.txt");
  EXPECT_FALSE(DosWordOf(drive.HostPath("\xF0\x9F\x98\x80.txt"), &dos_word));
  EXPECT_EQ(dos_word, "T:\\?.txt");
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
  // Text that names no place is never taken for a host path.
  EXPECT_TRUE(DosTextOf("/abs/日記.txt", &dos_word));
  EXPECT_EQ(dos_word, "/abs/日記.txt"_sj);
  EXPECT_TRUE(DosTextOf("\x93\xfa\x8b\x4c", &dos_word));
  EXPECT_EQ(dos_word, "\x93\xfa\x8b\x4c");
  EXPECT_FALSE(DosTextOf("\xF0\x9F\x98\x80", &dos_word));
  EXPECT_EQ(dos_word, "?");
}

}  // namespace
}  // namespace dos
