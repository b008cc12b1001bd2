// The command lines zav builds, and the ones users type, as lha reads them.
#include "lha/command_line.h"

#include <gtest/gtest.h>

#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace lha {
namespace {

using Names = std::vector<std::string>;

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLine Parsed(const std::vector<std::string>& words) {
    CommandLine line;
    std::string error = ParseCommandLine(words, &line);
    EXPECT_EQ(error, "");
    return line;
  }
  std::string ErrorOf(const std::vector<std::string>& words) {
    CommandLine line;
    return ParseCommandLine(words, &line);
  }
  dos::testing::TempDrive drive_{'T'};
};

TEST_F(CommandLineTest, TheShellsPackAndUnpackLines) {
  drive_.MakeFolder("TMP");
  drive_.MakeFile("TMP/ZAV_WORK.$$$", "README.TXT\r\nLONGNA~1.TXT\r\n");
  CommandLine marked =
      Parsed({"a", "-a1h2z2", "T:\\ARC.LZH", "@T:\\TMP\\ZAV_WORK.$$$"});
  EXPECT_EQ(marked.command, 'a');
  EXPECT_EQ(marked.archive, "T:\\ARC.LZH");
  EXPECT_EQ(marked.directory, "");
  EXPECT_EQ(marked.names, (Names{"README.TXT", "LONGNA~1.TXT"}));
  EXPECT_EQ(marked.switches.header_level, 2);

  CommandLine split = Parsed(
      {"m", "-xr2a1h2z2", "T:\\WORK\\SRC\\ARC.LZH", "T:\\WORK\\", "SRC"});
  EXPECT_EQ(split.directory, "T:\\WORK\\");
  EXPECT_EQ(split.names, (Names{"SRC"}));

  CommandLine whole =
      Parsed({"u", "-xr2a1h0z2", "T:\\WORK\\SRC\\ARC.LZH", "T:\\WORK\\SRC\\"});
  EXPECT_EQ(whole.directory, "T:\\WORK\\SRC\\");
  EXPECT_TRUE(whole.names.empty());
  EXPECT_FALSE(whole.names_given);

  CommandLine unpack = Parsed({"e", "-m1a1", "T:\\A.LZH", "A:"});
  EXPECT_EQ(unpack.directory, "A:");
  EXPECT_FALSE(unpack.switches.directories.has_value());
}

TEST_F(CommandLineTest, TheShellsMemberLines) {
  CommandLine remove = Parsed({"d", "-p", "T:\\A.LZH", " ", "\\DOC/A.TXT"});
  EXPECT_EQ(remove.directory, "");
  EXPECT_EQ(remove.names, (Names{"\\DOC/A.TXT"}));
  EXPECT_TRUE(remove.switches.full_paths);

  // A member path after a target: never taken for a directory.
  CommandLine open =
      Parsed({"e", "-px0m1a1", "T:\\A.LZH", "T:\\TMP\\", "DOC/SUB/"});
  EXPECT_EQ(open.directory, "T:\\TMP\\");
  EXPECT_EQ(open.names, (Names{"DOC/SUB/"}));

  CommandLine import =
      Parsed({"x", "-pcn2", "T:\\DOC\\TOOLS.LZH", "T:\\TMP\\", "_FILES_A.ZAV"});
  EXPECT_EQ(import.directory, "T:\\TMP\\");
  EXPECT_EQ(import.names, (Names{"_FILES_A.ZAV"}));
  EXPECT_EQ(import.switches.quiet, 2);

  CommandLine export_ =
      Parsed({"a", "-cn2", "T:\\DOC\\TOOLS.LZH", "T:\\TMP\\_FILES_A.ZAV"});
  EXPECT_EQ(export_.directory, "");
  EXPECT_EQ(export_.names, (Names{"T:\\TMP\\_FILES_A.ZAV"}));
}

TEST_F(CommandLineTest, HostWordsBecomeDosText) {
  drive_.MakeFolder("日本語");
  drive_.MakeFile("日本語/Long Name.lzh");
  // A host path starting with "/" is found on the drive that holds it.
  CommandLine host =
      Parsed({"l", drive_.HostPath("日本語/Long Name.lzh"), "メモ.TXT"});
  EXPECT_EQ(host.archive.substr(0, 3), "T:\\");
  EXPECT_EQ(host.archive_as_given,
            sjis::FromUtf8(drive_.HostPath("日本語/Long Name.lzh")));
  EXPECT_EQ(host.names, (Names{"メモ.TXT"_sj}));
  // A new archive named by its host path keeps its long name.
  CommandLine fresh = Parsed({"a", drive_.HostPath("日本語/New Archive.lzh")});
  EXPECT_EQ(fresh.archive.substr(0, 3), "T:\\");
  EXPECT_EQ(fresh.archive.substr(fresh.archive.size() - 16),
            "\\New Archive.lzh");
  // Words typed in UTF-8 name DOS paths in Shift-JIS; switches anywhere.
  CommandLine typed =
      Parsed({"X", "日本語/Long Name.lzh", "-x0", "out/", "-n"});
  EXPECT_EQ(typed.command, 'x');
  EXPECT_EQ(typed.archive, "日本語/Long Name.lzh"_sj);
  EXPECT_EQ(typed.directory, "out/");
  EXPECT_EQ(typed.switches.directories, false);
  EXPECT_EQ(typed.switches.quiet, 1);
}

TEST_F(CommandLineTest, ResponseFiles) {
  // LF or CR LF, empty lines skipped, blanks kept, ^Z ends the list,
  // a UTF-8 line converted; several files in order.
  drive_.MakeFile("ONE.LST", "A.TXT\n\r\nLong Name .txt\r\n");
  // UTF-8 "日本" also reads as Shift-JIS; Shift-JIS "ﾃｽ" reads as UTF-8 "ý".
  drive_.MakeFile("TWO.LST", std::string("日本.TXT\r\n") + "\x93\xfa.TXT\r\n" +
                                 "\xC3\xBD.TXT\r\n" + "\x1A" + "ignored\r\n");
  CommandLine line = Parsed({"a", "T:\\A.LZH", "@T:\\ONE.LST", "@TWO.LST"});
  EXPECT_EQ(line.names, (Names{"A.TXT", "Long Name .txt", "日本.TXT"_sj,
                               "\x93\xfa.TXT", "ﾃｽ.TXT"_sj}));
  EXPECT_TRUE(line.names_given);

  drive_.MakeFile("EMPTY.LST", "");
  CommandLine empty = Parsed({"d", "T:\\A.LZH", "@T:\\EMPTY.LST"});
  EXPECT_TRUE(empty.names.empty());
  EXPECT_TRUE(empty.names_given);
}

TEST_F(CommandLineTest, WhatIsWrongIsSaid) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "usage"},
      {{"q", "A.LZH"}, "usage"},
      {{"ad", "A.LZH"}, "usage"},
      {{"a"}, "no archive named"},
      {{"e", "-x1", " "}, "no archive named"},
      {{"a", "-y", "A.LZH"}, "unknown switch \"y\""},
      {{"a", "A.LZH", "@T:\\MISSING.LST"},
       "cannot read the response file T:\\MISSING.LST"},
      {{"a", "A.LZH", "@"}, "response file not found: @"},
      {{"a", "A.LZH", "@Z:\\X.LST"}, "cannot read the response file Z:\\X.LST"},
  };
  for (const auto& [words, error] : cases) {
    EXPECT_EQ(ErrorOf(words), error) << (words.empty() ? "" : words[0]);
  }
}

}  // namespace
}  // namespace lha
