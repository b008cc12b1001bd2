// The commands and switches as users type them: time checks and
// questions when extracting, quiet levels, listings, archive names, the
// archive left without members, archives lha does not rewrite.
#include <gtest/gtest.h>

#include "tests/lha_archive.h"
#include "tests/lha_run.h"
#include "tests/support/shared_files.h"

namespace lha_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int64_t kMember = 1262271600;  // 2010-01-01 00:00:00 JST

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Write("IN/A.TXT", "member a\n");
    w_.Write("IN/B.TXT", "member b\n");
    w_.Write("IN/SUB/C.TXT", "member c\n");
    for (const char* name : {"IN/A.TXT", "IN/B.TXT", "IN/SUB/C.TXT"}) {
      SetModifiedTime(w_ / name, kMember);
    }
    RunOptions in_input;
    in_input.cwd = "IN";
    ASSERT_EQ(w_.Lha({"a", "-xr", "../A.LZH"}, in_input).status, 0);
  }

  // Puts a file of its own where a member would go, dated `time`.
  void Existing(const std::string& path, int64_t time) {
    w_.Write(path, "existing\n");
    SetModifiedTime(w_ / path, time);
  }

  Workspace w_;
};

TEST_F(Commands, ExistingFilesTimesSwitchesAndAnswers) {
  struct Case {
    Strings switches;
    int64_t existing_time;
    std::string answer;  // typed on standard input
    bool replaced;
    int status;
  };
  const Case cases[] = {
      {{"-m1"}, kMember - 3600, "", true, 0},   // older: replaced
      {{"-m1"}, kMember, "", true, 0},          // as old: replaced
      {{"-m1"}, kMember + 3600, "", false, 0},  // newer: kept
      {{"-c"}, kMember + 3600, "", true, 0},    // no time check
      {{}, kMember - 3600, "y\n", true, 0},
      {{}, kMember - 3600, "n\n", false, 0},
      {{}, kMember - 3600, "", false, 1},     // nobody to answer
      {{}, kMember + 3600, "y\n", false, 0},  // newer: not even asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.existing_time - kMember << " s, "
                                    << (c.switches.empty() ? "" : c.switches[0])
                                    << " answer " << c.answer);
    Existing("OUT/A.TXT", c.existing_time);
    RunOptions typed;
    typed.input = c.answer;
    Strings arguments = {"e"};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    arguments.insert(arguments.end(), {"A.LZH", "OUT/", "A.TXT"});
    Outcome run = w_.Lha(arguments, typed);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(w_.Read("OUT/A.TXT"), c.replaced ? "member a\n" : "existing\n")
        << run.output;
    bool asked = run.output.find("Replace it?") != std::string::npos;
    EXPECT_EQ(asked, c.switches.empty() && c.existing_time <= kMember)
        << run.output;
  }
  // "All" answers for every later file too.
  Existing("OUT/A.TXT", kMember - 10);
  Existing("OUT/B.TXT", kMember - 10);
  RunOptions all;
  all.input = "a\n";
  Outcome run = w_.Lha({"e", "A.LZH", "OUT/", "*.TXT"}, all);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(w_.Read("OUT/B.TXT"), "member b\n");
}

TEST_F(Commands, QuietLevels) {
  struct Case {
    Strings arguments;
    bool heading, members;
  };
  const Case cases[] = {
      {{"l", "A.LZH"}, true, true},
      {{"l", "-n1", "A.LZH"}, false, true},
      {{"l", "-n2", "A.LZH"}, false, false},
      {{"x", "-m", "A.LZH", "OUT/"}, true, true},
      {{"x", "-mn1", "A.LZH", "OUT/"}, false, true},
      {{"x", "-mn2", "A.LZH", "OUT/"}, false, false},
      {{"t", "-n", "A.LZH"}, false, true},
  };
  for (const Case& c : cases) {
    Outcome run = w_.Lha(c.arguments);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("Archive ") != std::string::npos ||
                  run.output.find("archive A.LZH") != std::string::npos,
              c.heading);
    EXPECT_EQ(run.output.find("SUB/C.TXT") != std::string::npos, c.members);
  }
}

TEST_F(Commands, ListingsShowEveryColumn) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  const fs::path fixture =
      fs::path(ZAV_SHARED_DIR) / "fixtures/lzh/lha255e/lh5.lzh";
  Outcome listed = w_.Lha({"l", fixture.string()});
  EXPECT_NE(listed.output.find(
                "       18092       7004  38.7% 2010-01-01 00:00:00 GPL-2\n"),
            std::string::npos)
      << listed.output;
  EXPECT_NE(listed.output.find("       18092       7004  38.7% 1 member\n"),
            std::string::npos)
      << listed.output;
  Outcome verbose = w_.Lha({"v", fixture.string()});
  EXPECT_NE(verbose.output.find("38.7% 2010-01-01 00:00:00 ---a -lh5-  "),
            std::string::npos)
      << verbose.output;
  EXPECT_NE(verbose.output.find("  1  M GPL-2\n"), std::string::npos)
      << verbose.output;
  // Narrowed to names, with the full paths (p) or by file name.
  Outcome narrowed = w_.Lha({"l", "-n1", "A.LZH", "C.TXT", "\\A.TXT"});
  EXPECT_EQ(std::count(narrowed.output.begin(), narrowed.output.end(), '\n'),
            2);
  Outcome full = w_.Lha({"l", "-pn1", "A.LZH", "C.TXT"});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.output.find("C.TXT: no such member"), std::string::npos);
}

TEST_F(Commands, DirectoriesOfExtractAndExtractWithPaths) {
  ASSERT_EQ(w_.Lha({"x", "A.LZH", "X/"}).status, 0);
  EXPECT_EQ(w_.Tree("X"), (Strings{"A.TXT", "B.TXT", "SUB/", "SUB/C.TXT"}));
  ASSERT_EQ(w_.Lha({"e", "A.LZH", "E/"}).status, 0);
  EXPECT_EQ(w_.Tree("E"), (Strings{"A.TXT", "B.TXT", "C.TXT"}));
  ASSERT_EQ(w_.Lha({"x", "-x0", "A.LZH", "X0/"}).status, 0);
  EXPECT_EQ(w_.Tree("X0"), (Strings{"A.TXT", "B.TXT", "C.TXT"}));
  // The target is made where missing, with the directories above it.
  ASSERT_EQ(w_.Lha({"x", "A.LZH", "E:\\NEW\\DEEP\\"}).status, 0);
  EXPECT_TRUE(w_.Exists("NEW/DEEP/SUB/C.TXT"));
}

TEST_F(Commands, ArchiveNamesAndArchivesLeftAlone) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  // No extension: ".LZH" is meant, unless a file of the name as given is
  // there.
  RunOptions in_input;
  in_input.cwd = "IN";
  ASSERT_EQ(w_.Lha({"a", "../NOEXT", "A.TXT"}, in_input).status, 0);
  EXPECT_TRUE(w_.Exists("NOEXT.LZH"));
  fs::copy_file(w_ / "A.LZH", w_ / "PLAIN");
  EXPECT_EQ(w_.Lha({"l", "PLAIN"}).status, 0);
  // A self-extracting archive is read, not rewritten.
  const fs::path sfx =
      fs::path(ZAV_SHARED_DIR) / "fixtures/lzh/lha255e/sfx.exe";
  fs::copy_file(sfx, w_ / "SFX.EXE");
  EXPECT_EQ(w_.Lha({"t", "SFX.EXE"}).status, 0);
  Outcome changed = w_.Lha({"d", "SFX.EXE", "GPL-2"});
  EXPECT_EQ(changed.status, 2);
  EXPECT_NE(changed.output.find("a self-extracting archive is not changed"),
            std::string::npos);
  EXPECT_EQ(w_.Read("SFX.EXE"), ReadFile(sfx));
  // A read-only archive is not changed either.
  fs::permissions(w_ / "NOEXT.LZH", fs::perms::owner_read,
                  fs::perm_options::replace);
  Outcome read_only = w_.Lha({"a", "-c", "NOEXT.LZH", "IN/B.TXT"});
  EXPECT_EQ(read_only.status, 2);
  EXPECT_NE(read_only.output.find("cannot rewrite the archive"),
            std::string::npos);
  EXPECT_EQ(MemberPaths(w_ / "NOEXT.LZH"), (Strings{"A.TXT"}));
}

TEST_F(Commands, TheLastMemberDeletedTakesTheArchiveWithIt) {
  ASSERT_EQ(w_.Lha({"d", "A.LZH", "A.TXT", "B.TXT"}).status, 0);
  EXPECT_EQ(MemberPaths(w_ / "A.LZH"), (Strings{"SUB/C.TXT"}));
  Outcome last = w_.Lha({"d", "A.LZH", "*.*"});
  EXPECT_EQ(last.status, 0) << last.output;
  EXPECT_FALSE(w_.Exists("A.LZH"));
}

TEST_F(Commands, AttributesOnlyWithTheSwitch) {
  w_.Write("IN/.hidden", "a dotfile\n");
  fs::permissions(w_ / "IN/B.TXT", fs::perms::owner_read,
                  fs::perm_options::replace);
  RunOptions in_input;
  in_input.cwd = "IN";
  ASSERT_EQ(w_.Lha({"a", "../PLAIN.LZH"}, in_input).status, 0);
  EXPECT_EQ(MemberPaths(w_ / "PLAIN.LZH"), (Strings{"A.TXT", "B.TXT"}));
  EXPECT_EQ(Members(w_ / "PLAIN.LZH")[1].attribute, 0x20);
  ASSERT_EQ(w_.Lha({"a", "-a", "../ANY.LZH"}, in_input).status, 0);
  std::vector<lzh::MemberHeader> any = Members(w_ / "ANY.LZH");
  ASSERT_EQ(any.size(), 3u);
  EXPECT_EQ(any[0].path, ".hidden");
  EXPECT_EQ(any[0].attribute, 0x22);  // hidden, archive
  EXPECT_EQ(any[2].attribute, 0x21);  // read-only, archive
  // Extracted without a: writable; with a: read-only again.
  ASSERT_EQ(w_.Lha({"e", "ANY.LZH", "P/"}).status, 0);
  EXPECT_NE(fs::status(w_ / "P/B.TXT").permissions() & fs::perms::owner_write,
            fs::perms::none);
  ASSERT_EQ(w_.Lha({"e", "-a", "ANY.LZH", "R/"}).status, 0);
  EXPECT_EQ(fs::status(w_ / "R/B.TXT").permissions() & fs::perms::owner_write,
            fs::perms::none);
}

}  // namespace
}  // namespace lha_test
