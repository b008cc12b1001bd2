// Japanese names: Shift-JIS inside archives, UTF-8 on the host.
#include <gtest/gtest.h>

#include "platform/sjis.h"
#include "tests/lha_archive.h"
#include "tests/lha_run.h"

namespace lha_test {
namespace {

using Strings = std::vector<std::string>;

const fs::path kOwnFixtures = fs::path(ZAV_SOURCE_DIR) / "tests/lha_fixtures";

// Archives laid out as PC-98 archivers wrote them (make_sjis_archives.py):
// the second byte of 表 and ソ is 5Ch, the byte of "\".
TEST(ShiftJisNames, ExtractToTheirUtf8Names) {
  for (const char* archive :
       {"sjis_level0.lzh", "sjis_level1.lzh", "sjis_level2.lzh"}) {
    SCOPED_TRACE(archive);
    Workspace w;
    Outcome run = w.Lha({"x", (kOwnFixtures / archive).string(), "OUT/"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(w.Tree("OUT"),
              (Strings{"表示.TXT", "資料/", "資料/表/", "資料/表/ソース.C",
                       "ﾃﾞｰﾀ/", "ﾃﾞｰﾀ/日本語.DOC"}));
    EXPECT_EQ(sjis::ToUtf8(w.Read("OUT/資料/表/ソース.C")),
              "/* 二段のディレクトリ */\r\n");
    // Listed and reported in UTF-8 on the terminal.
    EXPECT_NE(run.output.find("Melted          資料/表/ソース.C"),
              std::string::npos)
        << run.output;
    Outcome listed = w.Lha({"l", (kOwnFixtures / archive).string()});
    EXPECT_NE(listed.output.find(" ﾃﾞｰﾀ/日本語.DOC\n"), std::string::npos)
        << listed.output;
    // Named in UTF-8 on the command line, found in Shift-JIS.
    Outcome one =
        w.Lha({"e", (kOwnFixtures / archive).string(), "ONE/", "ソース.C"});
    EXPECT_EQ(one.status, 0) << one.output;
    EXPECT_EQ(w.Tree("ONE"), (Strings{"ソース.C"}));
  }
}

TEST(ShiftJisNames, PackingStoresTheShiftJisForm) {
  Workspace w;
  w.Write("IN/日本語のファイル名.txt", "中身\n");
  w.Write("IN/表/ソース.c", "int x;\n");
  w.Write("IN/snow☃man.txt", "no Shift-JIS for the snowman\n");
  RunOptions in_input;
  in_input.cwd = "IN";
  for (const char* level : {"-h0", "-h1", "-h2"}) {
    SCOPED_TRACE(level);
    fs::remove(w / "A.LZH");
    ASSERT_EQ(w.Lha({"a", "-xr", level, "../A.LZH"}, in_input).status, 0);
    // The bytes in the headers: Shift-JIS; "\" or FFh between directories.
    std::vector<lzh::MemberHeader> members = Members(w / "A.LZH");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].path, "SNOW_M~1.TXT");  // its 8.3 name
    EXPECT_EQ(members[1].path, std::string("日本語のファイル名.txt"_sj));
    EXPECT_EQ(members[2].path, std::string("表/ソース.c"_sj));
    EXPECT_EQ(members[2].name,
              std::string(level[2] == '0' ? "表\\ソース.c"_sj : "ソース.c"_sj));
    if (level[2] != '0') {
      EXPECT_EQ(members[2].directory, std::string("表"_sj) + "\xFF");
    }
    ExpectPeersAccept(w, w / "A.LZH");
    // And back: the same UTF-8 names.
    fs::remove_all(w / "OUT");
    ASSERT_EQ(w.Lha({"x", "A.LZH", "OUT/"}).status, 0);
    EXPECT_EQ(w.Tree("OUT"), (Strings{"SNOW_M~1.TXT", "日本語のファイル名.txt",
                                      "表/", "表/ソース.c"}));
  }
}

// Archives from Unix hold UTF-8 names; they come out as they went in, as
// far as Shift-JIS can hold them (MS-DOS names know no "é").
TEST(Utf8Names, FromUnixArchivers) {
  Workspace w;
  w.Write("U.LZH", StoredMember("日本/メモ.txt", "memo\n", 2, lzh::kOsUnix) +
                       StoredMember("café.txt", "latin\n", 1, lzh::kOsUnix) +
                       '\0');
  Outcome run = w.Lha({"x", "U.LZH", "OUT/"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(w.Tree("OUT"), (Strings{"caf_.txt", "日本/", "日本/メモ.txt"}));
}

// A name Shift-JIS cannot spell can only be typed as the host has it: it
// is found through its host name.
TEST(Utf8Names, HostNamesShiftJisCannotSpell) {
  Workspace w;
  w.Write("IN/snow☃man.txt", "snow\n");
  fs::create_directory(w / "IN/☃ out");
  RunOptions in_input;
  in_input.cwd = "IN";
  Outcome packed = w.Lha({"a", "../A.LZH", "snow☃man.txt"}, in_input);
  ASSERT_EQ(packed.status, 0) << packed.output;
  std::vector<lzh::MemberHeader> members = Members(w / "A.LZH");
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].path, "SNOW_M~1.TXT");
  Outcome extracted = w.Lha({"e", "../A.LZH", "☃ out/"}, in_input);
  ASSERT_EQ(extracted.status, 0) << extracted.output;
  EXPECT_EQ(w.Tree("IN/☃ out"), (Strings{"SNOW_M~1.TXT"}));
  Outcome missing = w.Lha({"a", "../A.LZH", "snow☃woman.txt"}, in_input);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("no such file: snow?woman.txt"),
            std::string::npos)
      << missing.output;
}

}  // namespace
}  // namespace lha_test
