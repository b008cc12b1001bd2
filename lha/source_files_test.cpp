// Which files a pack command finds, and the paths they are stored under.
#include "lha/source_files.h"

#include <gtest/gtest.h>

#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace lha {
namespace {

using Paths = std::vector<std::string>;

class SourceFilesTest : public ::testing::Test {
 protected:
  // The stored paths (as UTF-8) of what `switches` and `names` find.
  Paths Stored(const char* switches, const std::vector<std::string>& names,
               const std::string& directory = "",
               const std::string& archive_host = "") {
    CommandLine line;
    std::string error;
    if (*switches) {
      EXPECT_TRUE(ParseSwitches(switches, &line.switches, &error));
    }
    for (const std::string& name : names) {
      line.names.push_back(sjis::FromUtf8(name));
    }
    line.directory = directory;
    problems_ = SourceProblems();
    Paths out;
    for (const SourceFile& file :
         CollectSources(line, archive_host, &problems_)) {
      out.push_back(sjis::ToUtf8(file.member_path) +
                    (file.directory ? "/" : ""));
    }
    return out;
  }

  dos::testing::TempDrive drive_{'T'};
  SourceProblems problems_;
};

TEST_F(SourceFilesTest, LongNamesWhenShiftJisCanSpellThem) {
  drive_.MakeFile("LongFileName.txt");
  drive_.MakeFile("日本語のファイル.txt");
  drive_.MakeFile("snow☃man.txt");     // no Shift-JIS form
  drive_.MakeFile("back\\slash.txt");  // a separator inside
  drive_.MakeFile("lower.c");
  EXPECT_EQ(Stored("", {}),
            (Paths{"LongFileName.txt", "BACK_S~1.TXT", "lower.c",
                   "SNOW_M~1.TXT", "日本語のファイル.txt"}));
  // Named by the 8.3 names zav's lists hold, stored under the long ones.
  EXPECT_EQ(Stored("", {"LONGFI~1.TXT", "LOWER.C"}),
            (Paths{"LongFileName.txt", "lower.c"}));
}

TEST_F(SourceFilesTest, RecursionDirectoriesAndEmptyOnes) {
  drive_.MakeFile("A.C");
  drive_.MakeFolder("SUB");
  drive_.MakeFolder("SUB/DEEP");
  drive_.MakeFile("SUB/B.C");
  drive_.MakeFile("SUB/DEEP/C.TXT");
  drive_.MakeFolder("SUB/EMPTY");
  drive_.MakeFile("Z.TXT");
  EXPECT_EQ(Stored("", {}), (Paths{"A.C", "Z.TXT"}));
  EXPECT_EQ(Stored("-xr", {}),
            (Paths{"A.C", "Z.TXT", "SUB/B.C", "SUB/DEEP/C.TXT"}));
  EXPECT_EQ(Stored("-xr2", {}),
            (Paths{"A.C", "Z.TXT", "SUB/B.C", "SUB/DEEP/C.TXT", "SUB/EMPTY/"}));
  EXPECT_EQ(Stored("-r2", {}), (Paths{"A.C", "Z.TXT", "B.C", "C.TXT"}));
  EXPECT_EQ(Stored("-xr", {"*.C"}), (Paths{"A.C", "SUB/B.C"}));
  EXPECT_EQ(Stored("-x", {"SUB\\*.*"}), (Paths{"SUB/B.C"}));
  EXPECT_EQ(Stored("-x", {"SUB"}), (Paths{"SUB/B.C"}));
  EXPECT_EQ(Stored("-xr", {"SUB\\"}), (Paths{"SUB/B.C", "SUB/DEEP/C.TXT"}));
}

TEST_F(SourceFilesTest, BaseDirectoryAndTheShellsTwoForms) {
  drive_.MakeFolder("WORK");
  drive_.MakeFolder("WORK/SRC");
  drive_.MakeFolder("WORK/SRC/Library Files");
  drive_.MakeFile("WORK/SRC/A.C");
  drive_.MakeFile("WORK/SRC/Library Files/B.C");
  drive_.MakeFile("WORK/OTHER.TXT");
  // The whole directory, stored relative to it; the archive inside it is
  // left out.
  std::string archive = drive_.HostPath("WORK/SRC/ARC.LZH");
  drive_.MakeFile("WORK/SRC/ARC.LZH");
  EXPECT_EQ(Stored("-xr2a1h2z2", {}, "T:\\WORK\\SRC\\", archive),
            (Paths{"A.C", "Library Files/B.C"}));
  // Parent and name: stored under the directory's own (long) name.
  EXPECT_EQ(Stored("-xr2a1h2z2", {"SRC"}, "T:\\WORK\\", archive),
            (Paths{"SRC/A.C", "SRC/Library Files/B.C"}));
  EXPECT_EQ(Stored("-xr2", {"SRC\\LIBRAR~1"}, "T:\\WORK\\"),
            (Paths{"SRC/Library Files/B.C"}));
  // Absolute names lose drive and root; ".." parts go with what they undo.
  EXPECT_EQ(Stored("-x", {"T:\\WORK\\OTHER.TXT", "WORK\\SRC\\..\\OTHER.TXT"}),
            (Paths{"WORK/OTHER.TXT"}));
  EXPECT_EQ(Stored("-x", {"..\\OTHER.TXT"}, "T:\\WORK\\SRC\\"),
            (Paths{"OTHER.TXT"}));
}

TEST_F(SourceFilesTest, HiddenFilesLinksAndDevices) {
  drive_.MakeFile(".profile");
  drive_.MakeFolder("real");
  drive_.MakeFile("real/inside.txt");
  drive_.MakeLink("linked", "real");
  drive_.MakeLink("alias.txt", "real/inside.txt");
  drive_.MakeFifo("pipe");
  EXPECT_EQ(Stored("-xr", {}), (Paths{"alias.txt", "real/inside.txt"}));
  EXPECT_EQ(Stored("-xra", {}),
            (Paths{".profile", "alias.txt", "real/inside.txt"}));
  // Named, a hidden file is found, and a linked directory entered.
  EXPECT_EQ(Stored("-xr", {".profile", "linked"}),
            (Paths{".profile", "linked/inside.txt"}));
}

TEST_F(SourceFilesTest, MissingNamesClashesAndRepeats) {
  drive_.MakeFolder("A");
  drive_.MakeFolder("B");
  drive_.MakeFile("A/X.TXT");
  drive_.MakeFile("B/X.TXT");
  EXPECT_EQ(Stored("", {"NONE.TXT", "*.BAK", "A\\X.TXT"}), (Paths{"X.TXT"}));
  ASSERT_EQ(problems_.missing.size(), 2u);
  EXPECT_EQ(problems_.missing[0], "NONE.TXT: no such file");
  EXPECT_EQ(problems_.missing[1], "*.BAK: no such file");
  // Without x two files would share one name: the second is left out.
  EXPECT_EQ(Stored("-r", {"*.TXT"}), (Paths{"X.TXT"}));
  ASSERT_EQ(problems_.clashes.size(), 1u);
  EXPECT_EQ(problems_.clashes[0],
            "B\\X.TXT: left out, A\\X.TXT has the same name in the archive");
  // One file named twice is packed once.
  EXPECT_EQ(Stored("-x", {"A\\X.TXT", "A\\*.*", "a/x.txt"}),
            (Paths{"A/X.TXT"}));
  EXPECT_TRUE(problems_.clashes.empty());
}

}  // namespace
}  // namespace lha
