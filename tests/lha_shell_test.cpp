// lha run with exactly the command lines zav builds, from the shell's own
// builders (outside/lha_command_lines.h): packing marked files through "@"
// response files, packing a directory (both forms), unpacking whole
// archives, extracting and deleting members, importing and exporting the
// comment list. Each archive is checked afterwards with lhasa and our
// reader, and each extracted file by its bytes.
#include <gtest/gtest.h>

#include <sstream>

#include "outside/lha_command_lines.h"
#include "platform/sjis.h"
#include "tests/lha_archive.h"
#include "tests/lha_run.h"

namespace lha_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int64_t kOld = 981140706;   // 2001-02-03 04:05:06 JST
constexpr int64_t kNew = 1262271600;  // 2010-01-01 00:00:00 JST

class ShellLines : public ::testing::Test {
 protected:
  static constexpr const char* kResponse = "@E:\\TMP\\ZAV_WORK.$$$";
  // The switch strings of the shipped H_LEV.
  const char* Marked() { return marked_.c_str(); }
  const char* All() { return all_.c_str(); }

  void SetUp() override {
    Source("WORK/README.TXT", "read me\r\n");
    Source("WORK/Long Name.txt", std::string(5000, 'L'));
    Source("WORK/日記.txt", "日記の中身\r\n");
    Source("WORK/SRC/A.C", "int a;\n");
    Source("WORK/SRC/LIB/B.C", "int b;\n");
    w_.MakeDirectory("TMP");
  }

  void Source(const std::string& path, const std::string& bytes,
              int64_t time = kOld) {
    w_.Write(path, bytes);
    SetModifiedTime(w_ / path, time);
  }

  // The response file zav writes: Shift-JIS names, CR LF after each.
  void ResponseFile(const Strings& lines) {
    std::string text;
    for (const std::string& line : lines) text += sjis::FromUtf8(line) + "\r\n";
    w_.Write("TMP/ZAV_WORK.$$$", text);
  }

  Outcome Lha(const Strings& arguments, const std::string& cwd = "WORK") {
    RunOptions options;
    options.cwd = cwd;
    return w_.Lha(arguments, options);
  }
  // The vector zav's RunLha starts the archiver with.
  Outcome Lha(const zav::LhaArgs& args, const std::string& cwd = "WORK") {
    Strings arguments;
    for (int i = 1; i < zav::kLhaArgSlots && args.slot[i] != nullptr; ++i)
      arguments.push_back(sjis::ToUtf8(args.slot[i]));
    return Lha(arguments, cwd);
  }
  // A line zav hands to RunQuietly: its words after the program, without
  // the redirection (what it would discard is checked to be nothing).
  Outcome LhaLine(const std::string& line) {
    std::istringstream words(line);
    Strings arguments;
    for (std::string word; words >> word;)
      if (word != "LHA" && word != ">" && word != "NUL")
        arguments.push_back(word);
    return Lha(arguments, "");
  }

  Strings Paths(const std::string& archive) {
    Strings paths;
    for (const std::string& path : MemberPaths(w_ / archive)) {
      paths.push_back(sjis::ToUtf8(path));
    }
    return paths;
  }

  // Extracts with lhasa and checks every member's bytes against `files`.
  // (lhasa writes the upper-case names of MS-DOS archives in lower case,
  // as the Unix archivers do.)
  void ExpectLhasaExtracts(
      const std::string& archive,
      const std::vector<std::pair<std::string, std::string>>& files) {
    w_.MakeDirectory("LHASA");
    RunOptions in_folder;
    in_folder.cwd = "LHASA";
    Outcome x = w_.Run({"lhasa", "xf", (w_ / archive).string()}, in_folder);
    ASSERT_EQ(x.status, 0) << x.output;
    for (const auto& [path, bytes] : files) {
      std::string found = w_.Exists("LHASA/" + path) ? path : Lower(path);
      EXPECT_EQ(w_.Read("LHASA/" + found), bytes) << path;
    }
    fs::remove_all(w_ / "LHASA");
  }

  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(c));
    return text;
  }

  Workspace w_;
  std::string marked_ = zav::LhaSwitchesMarkedFor('2');
  std::string all_ = zav::LhaSwitchesAllFor('2');
};

TEST_F(ShellLines, PackMarkedFilesAddsThemUnderTheirLongNames) {
  Source("TMP/_FILES_A.ZAV", "README.TXT  a comment\r\n");
  ResponseFile(
      {"README.TXT", "LONGNA~1.TXT", "日記.TXT", "E:\\TMP\\_FILES_A.ZAV"});
  Outcome run =
      Lha(zav::LhaPackMarked("a", Marked(), "E:\\WORK\\README.LZH", kResponse));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Paths("WORK/README.LZH"), (Strings{"README.TXT", "Long Name.txt",
                                               "日記.txt", "_FILES_A.ZAV"}));
  ExpectPeersAccept(w_, w_ / "WORK/README.LZH");
  ExpectLhasaExtracts("WORK/README.LZH",
                      {{"README.TXT", "read me\r\n"},
                       {"Long Name.txt", std::string(5000, 'L')},
                       {"_FILES_A.ZAV", "README.TXT  a comment\r\n"}});
  for (const lzh::MemberHeader& member : Members(w_ / "WORK/README.LZH")) {
    EXPECT_EQ(member.level, 2);
    EXPECT_EQ(member.unix_time, kOld) << member.path;
  }
  // The directory is as it was.
  EXPECT_TRUE(w_.Exists("WORK/README.TXT"));
}

TEST_F(ShellLines, HeaderLevelOfTheSwitchStrings) {
  for (int level = 0; level <= 2; ++level) {
    std::string switches = zav::LhaSwitchesMarkedFor('0' + level);
    std::string archive = "E:\\TMP\\L" + std::to_string(level) + ".LZH";
    ResponseFile({"README.TXT", "LONGNA~1.TXT"});
    ASSERT_EQ(Lha(zav::LhaPackMarked("a", switches.c_str(), archive.c_str(),
                                     kResponse))
                  .status,
              0);
    std::string host = "TMP/L" + std::to_string(level) + ".LZH";
    for (const lzh::MemberHeader& member : Members(w_ / host)) {
      EXPECT_EQ(member.level, level);
    }
    ExpectPeersAccept(w_, w_ / host);
  }
}

TEST_F(ShellLines, MoveRemovesTheFilesOnceTheyArePacked) {
  ResponseFile({"README.TXT", "LONGNA~1.TXT"});
  Outcome run =
      Lha(zav::LhaPackMarked("m", Marked(), "E:\\WORK\\M.LZH", kResponse));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Paths("WORK/M.LZH"), (Strings{"README.TXT", "Long Name.txt"}));
  EXPECT_FALSE(w_.Exists("WORK/README.TXT"));
  EXPECT_FALSE(w_.Exists("WORK/Long Name.txt"));
  EXPECT_TRUE(w_.Exists("WORK/日記.txt"));
}

TEST_F(ShellLines, UpdateAndFreshenGoByTheTimeStamps) {
  ResponseFile({"README.TXT", "LONGNA~1.TXT"});
  ASSERT_EQ(
      Lha(zav::LhaPackMarked("a", Marked(), "E:\\WORK\\U.LZH", kResponse))
          .status,
      0);
  // README.TXT changes; 日記.txt is new.
  Source("WORK/README.TXT", "newer text\r\n", kNew);
  ResponseFile({"README.TXT", "LONGNA~1.TXT", "日記.TXT"});
  ASSERT_EQ(
      Lha(zav::LhaPackMarked("f", Marked(), "E:\\WORK\\U.LZH", kResponse))
          .status,
      0);
  EXPECT_EQ(Paths("WORK/U.LZH"), (Strings{"README.TXT", "Long Name.txt"}));
  EXPECT_EQ(Members(w_ / "WORK/U.LZH")[0].unix_time, kNew);
  ASSERT_EQ(
      Lha(zav::LhaPackMarked("u", Marked(), "E:\\WORK\\U.LZH", kResponse))
          .status,
      0);
  EXPECT_EQ(Paths("WORK/U.LZH"),
            (Strings{"README.TXT", "Long Name.txt", "日記.txt"}));
  ExpectLhasaExtracts("WORK/U.LZH", {{"README.TXT", "newer text\r\n"}});
}

TEST_F(ShellLines, PackADirectoryInBothForms) {
  // DIR_PACK off: the directory itself, members relative to it; the
  // archive is made inside it and is not packed into itself.
  Outcome whole =
      Lha(zav::LhaPackDirectory("a", All(), "E:\\WORK\\SRC\\SRC.LZH",
                                "E:\\WORK\\SRC\\", nullptr),
          "");
  ASSERT_EQ(whole.status, 0) << whole.output;
  EXPECT_EQ(LhasaNames(w_, w_ / "WORK/SRC/SRC.LZH"),
            (Strings{"a.c", "lib/b.c"}));
  // DIR_PACK on: parent and name, members under the directory's name.
  Outcome split = Lha(zav::LhaPackDirectory("a", All(), "E:\\WORK\\SRC\\DIR.LZH",
                                            "E:\\WORK\\", "SRC"),
                      "");
  ASSERT_EQ(split.status, 0) << split.output;
  EXPECT_EQ(LhasaNames(w_, w_ / "WORK/SRC/DIR.LZH"),
            (Strings{"src/a.c", "src/src.lzh", "src/lib/b.c"}));
  ExpectPeersAccept(w_, w_ / "WORK/SRC/DIR.LZH");
  // A directory named like a switch goes as ".\\-C": that directory alone
  // (alone, "-C" left no name, and the whole parent was packed).
  Source("WORK/-C/IN.C", "int in;\n");
  Outcome dashed = Lha(zav::LhaPackDirectory("a", All(), "E:\\TMP\\C.LZH",
                                             "E:\\WORK\\", ".\\-C"));
  ASSERT_EQ(dashed.status, 0) << dashed.output;
  EXPECT_EQ(LhasaNames(w_, w_ / "TMP/C.LZH"), (Strings{"-c/in.c"}));
  // H_LEV 0: "\" between the directories of level-0 names.
  ASSERT_EQ(
      Lha(zav::LhaPackDirectory("a", zav::LhaSwitchesAllFor('0').c_str(),
                                "E:\\TMP\\H0.LZH", "E:\\WORK\\", "SRC"))
          .status,
      0);
  std::vector<lzh::MemberHeader> level0 = Members(w_ / "TMP/H0.LZH");
  ASSERT_EQ(level0.size(), 4u);  // A.C, DIR.LZH, SRC.LZH, LIB/B.C
  EXPECT_EQ(level0[3].name, "SRC\\LIB\\B.C");
  EXPECT_EQ(LhasaNames(w_, w_ / "TMP/H0.LZH")[3], "src/lib/b.c");
}

class ShellLinesOnAnArchive : public ShellLines {
 protected:
  void SetUp() override {
    ShellLines::SetUp();
    Source("WORK/DOC/README.TXT", "doc read me\r\n", kNew);
    w_.Write("WORK/DOC/_FILES_A.ZAV", "not at the root\r\n");
    w_.Write("WORK/_FILES_A.ZAV", "README.TXT  root comment\r\n");
    fs::permissions(w_ / "WORK/SRC/A.C", fs::perms::owner_read,
                    fs::perm_options::replace);
    ASSERT_EQ(Lha(zav::LhaPackDirectory("a", All(), "E:\\TMP\\ARC.LZH",
                                        "E:\\WORK\\", nullptr))
                  .status,
              0);
    ASSERT_EQ(Paths("TMP/ARC.LZH"), kMembers);
    fs::permissions(w_ / "WORK/SRC/A.C", fs::perms::owner_all,
                    fs::perm_options::add);
  }

  const Strings kMembers = {
      "Long Name.txt",  "README.TXT",       "_FILES_A.ZAV", "日記.txt",
      "DOC/README.TXT", "DOC/_FILES_A.ZAV", "SRC/A.C",      "SRC/LIB/B.C"};
};

TEST_F(ShellLinesOnAnArchive, UnpackWholeArchivesWithAndWithoutDirectories) {
  ASSERT_EQ(
      Lha(zav::LhaUnpack(true, "E:\\TMP\\ARC.LZH", "E:\\OUT\\")).status, 0);
  EXPECT_EQ(w_.Tree("OUT"),
            (Strings{"DOC/", "DOC/README.TXT", "DOC/_FILES_A.ZAV",
                     "Long Name.txt", "README.TXT", "SRC/", "SRC/A.C",
                     "SRC/LIB/", "SRC/LIB/B.C", "_FILES_A.ZAV", "日記.txt"}));
  EXPECT_EQ(w_.Read("OUT/SRC/LIB/B.C"), "int b;\n");
  EXPECT_EQ(w_.Read("OUT/日記.txt"), "日記の中身\r\n");
  EXPECT_EQ(ModifiedTime(w_ / "OUT/DOC/README.TXT"), kNew);
  EXPECT_EQ(ModifiedTime(w_ / "OUT/SRC/A.C"), kOld - kOld % 2);
  // The read-only attribute came back (a1); the others may be written.
  EXPECT_EQ(
      fs::status(w_ / "OUT/SRC/A.C").permissions() & fs::perms::owner_write,
      fs::perms::none);
  EXPECT_NE(
      fs::status(w_ / "OUT/SRC/LIB/B.C").permissions() & fs::perms::owner_write,
      fs::perms::none);

  // Without directories every member lands in the target itself; of the
  // two README.TXT the later one replaces the earlier (m1, newer).
  Outcome flat = Lha(zav::LhaUnpack(false, "E:\\TMP\\ARC.LZH", "E:\\FLAT\\"));
  EXPECT_EQ(flat.status, 0) << flat.output;
  EXPECT_EQ(w_.Tree("FLAT"),
            (Strings{"A.C", "B.C", "Long Name.txt", "README.TXT",
                     "_FILES_A.ZAV", "日記.txt"}));
  EXPECT_EQ(w_.Read("FLAT/README.TXT"), "doc read me\r\n");
}

TEST_F(ShellLinesOnAnArchive, ExtractMembersThroughTheResponseFile) {
  // Member paths with "/" between directories, a root member with "\".
  ResponseFile({"DOC/README.TXT", "\\README.TXT", "SRC/LIB/B.C"});
  ASSERT_EQ(Lha(zav::LhaExtractMembers(true, "E:\\TMP\\ARC.LZH", "E:\\X\\",
                                       kResponse))
                .status,
            0);
  EXPECT_EQ(w_.Tree("X"), (Strings{"DOC/", "DOC/README.TXT", "README.TXT",
                                   "SRC/", "SRC/LIB/", "SRC/LIB/B.C"}));
  ResponseFile({"DOC/README.TXT", "SRC/LIB/B.C"});
  ASSERT_EQ(Lha(zav::LhaExtractMembers(false, "E:\\TMP\\ARC.LZH", "E:\\U\\",
                                       kResponse))
                .status,
            0);
  EXPECT_EQ(w_.Tree("U"), (Strings{"B.C", "README.TXT"}));
  EXPECT_EQ(w_.Read("U/README.TXT"), "doc read me\r\n");
  // One member for opening: into the work directory under its name.
  Outcome open =
      Lha(zav::LhaExtractMembers(false, "E:\\TMP\\ARC.LZH", "E:\\TMP\\",
                                 "DOC/README.TXT"));
  EXPECT_EQ(open.status, 0) << open.output;
  EXPECT_EQ(w_.Read("TMP/README.TXT"), "doc read me\r\n");
  // A member that is not there: reported, and the status says so.
  Outcome missing =
      Lha(zav::LhaExtractMembers(false, "E:\\TMP\\ARC.LZH", "E:\\TMP\\",
                                 "DOC/NONE.TXT"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("DOC/NONE.TXT: no such member"),
            std::string::npos)
      << missing.output;
}

TEST_F(ShellLinesOnAnArchive, DeleteKeepsEveryOtherMemberByteForByte) {
  std::string before = w_.Read("TMP/ARC.LZH");
  std::vector<lzh::MemberHeader> old = Members(w_ / "TMP/ARC.LZH");
  ResponseFile({"\\README.TXT", "DOC/_FILES_A.ZAV", "SRC/LIB/B.C"});
  Outcome run =
      Lha(zav::LhaDeleteMembers("E:\\TMP\\ARC.LZH", kResponse));
  ASSERT_EQ(run.status, 0) << run.output;
  std::string expected;
  for (const lzh::MemberHeader& member : old) {
    if (member.path != "README.TXT" && member.path != "DOC/_FILES_A.ZAV" &&
        member.path != "SRC/LIB/B.C") {
      expected += RawMember(before, member);
    }
  }
  EXPECT_EQ(w_.Read("TMP/ARC.LZH"), expected + '\0');
  ExpectPeersAccept(w_, w_ / "TMP/ARC.LZH");
  // The current member alone, its leading "/" given as "\".
  ASSERT_EQ(
      Lha(zav::LhaDeleteMembers("E:\\TMP\\ARC.LZH", "\\DOC/README.TXT")).status,
      0);
  EXPECT_EQ(Paths("TMP/ARC.LZH"),
            (Strings{"Long Name.txt", "_FILES_A.ZAV", "日記.txt", "SRC/A.C"}));
}

TEST_F(ShellLinesOnAnArchive, ImportTheCommentListFromTheRoot) {
  w_.Write("TMP/_FILES_A.ZAV", "a stale copy, newer than the member\r\n");
  SetModifiedTime(w_ / "TMP/_FILES_A.ZAV", kNew + 1000);
  // As the command processor gets it: one line, split by the shell.
  Outcome run =
      LhaLine(zav::LhaImportCommentsLine("E:\\TMP\\ARC.LZH", "E:\\TMP\\"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");  // n2: quiet
  EXPECT_EQ(w_.Read("TMP/_FILES_A.ZAV"), "README.TXT  root comment\r\n");
  // An archive without one: nothing is made, and the shell reads nothing.
  fs::remove(w_ / "TMP/_FILES_A.ZAV");
  ASSERT_EQ(Lha(zav::LhaDeleteMembers("E:\\TMP\\ARC.LZH", zav::kCommentListName))
                .status,
            0);
  LhaLine(zav::LhaImportCommentsLine("E:\\TMP\\ARC.LZH", "E:\\TMP\\"));
  EXPECT_FALSE(w_.Exists("TMP/_FILES_A.ZAV"));
}

TEST_F(ShellLinesOnAnArchive, ExportTheCommentListUnderItsBareName) {
  std::string before = w_.Read("TMP/ARC.LZH");
  std::vector<lzh::MemberHeader> old = Members(w_ / "TMP/ARC.LZH");
  // Written now, so within the same second as nothing else: c replaces it
  // whatever the times say.
  w_.Write("TMP/_FILES_A.ZAV", "README.TXT  edited comment\r\n");
  SetModifiedTime(w_ / "TMP/_FILES_A.ZAV", kOld - 100);
  Outcome run =
      LhaLine(zav::LhaExportCommentsLine("E:\\TMP\\ARC.LZH", "E:\\TMP\\"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  std::vector<lzh::MemberHeader> now = Members(w_ / "TMP/ARC.LZH");
  ASSERT_EQ(Paths("TMP/ARC.LZH"), kMembers);  // replaced in its place
  std::string after = w_.Read("TMP/ARC.LZH");
  for (size_t i = 0; i < old.size(); ++i) {
    if (old[i].path == "_FILES_A.ZAV") continue;
    EXPECT_EQ(RawMember(after, now[i]), RawMember(before, old[i]))
        << old[i].path;
  }
  ExpectLhasaExtracts("TMP/ARC.LZH",
                      {{"_FILES_A.ZAV", "README.TXT  edited comment\r\n"},
                       {"DOC/_FILES_A.ZAV", "not at the root\r\n"}});
  // An archive without a comment list gets one at its end.
  ASSERT_EQ(Lha(zav::LhaDeleteMembers("E:\\TMP\\ARC.LZH", zav::kCommentListName))
                .status,
            0);
  ASSERT_EQ(
      LhaLine(zav::LhaExportCommentsLine("E:\\TMP\\ARC.LZH", "E:\\TMP\\"))
          .status,
      0);
  EXPECT_EQ(Paths("TMP/ARC.LZH").back(), "_FILES_A.ZAV");
}

TEST_F(ShellLinesOnAnArchive, HostPathsFromTheRunnerWorkToo) {
  // The runner may hand over host paths: archive, target and response file.
  ResponseFile({"DOC/README.TXT"});
  std::string archive = (w_ / "TMP/ARC.LZH").string();
  std::string target = (w_ / "HOST").string() + "/";
  std::string response = "@" + (w_ / "TMP/ZAV_WORK.$$$").string();
  Outcome run = Lha(zav::LhaExtractMembers(false, archive.c_str(),
                                           target.c_str(), response.c_str()));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(w_.Read("HOST/README.TXT"), "doc read me\r\n");
}

}  // namespace
}  // namespace lha_test
