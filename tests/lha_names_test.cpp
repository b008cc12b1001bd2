// Japanese names: Shift-JIS inside archives, UTF-8 on the host; names in
// other codes, and the Unicode names some archivers add; what the listing
// shows is the name extraction writes.
#include <gtest/gtest.h>

#include "lzh/crc16.h"
#include "platform/sjis.h"
#include "tests/lha_archive.h"
#include "tests/lha_run.h"
#include "tests/support/raw_level2.h"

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

// The names `lha l` shows (its name column starts at 51).
Strings ListedNames(const Workspace& w, const std::string& archive) {
  Outcome listed = w.Lha({"l", "-n1", archive});
  EXPECT_EQ(listed.status, 0) << listed.output;
  Strings names;
  size_t start = 0;
  while (start < listed.output.size()) {
    size_t end = listed.output.find('\n', start);
    if (end > start + 51)
      names.push_back(listed.output.substr(start + 51, end - start - 51));
    start = end + 1;
  }
  return names;
}

// Names in neither Shift-JIS nor UTF-8, names that differ in the case of
// letters alone and characters Shift-JIS lacks: every member comes out as
// a file of its own; the later of two that would meet gets "~2" (and so
// on) and the listing and the extraction say what it was stored as. EUC-JP
// names that cannot be Shift-JIS are read as EUC-JP.
TEST(OtherCodes, NoMemberMeetsAnother) {
  struct Member {
    const char* stored;
    const char* contents;
    const char* written;  // the host name
    const char* listed;   // what `lha l` shows
  };
  const Member members[] = {
      {"caf\xE9.txt", "latin-1 e acute\n", "caf_.txt", "caf_.txt"},
      {"caf\xE8.txt", "latin-1 e grave\n", "caf_~2.txt",
       "caf_~2.txt (stored as caf?.txt)"},
      {"café.txt", "utf-8\n", "caf_~3.txt", "caf_~3.txt (stored as caf?.txt)"},
      {"\xC6\xFC\xCB\xDC\xB8\xEC.txt", "euc-jp\n", "日本語.txt", "日本語.txt"},
      {"\xB4\xC1\xBB\xFA", "euc-jp too\n", "漢字", "漢字"},
      {"Readme", "mixed case\n", "Readme", "Readme"},
      {"README", "upper case\n", "README~2", "README~2 (stored as README)"},
      {"dup.txt", "first copy\n", "dup.txt", "dup.txt"},
      {"dup.txt", "second copy\n", "dup.txt", "dup.txt"},
      {"sub\xE9/a.txt", "in one folder\n", "sub_/a.txt", "sub_/a.txt"},
      {"sub\xE8/a.txt", "in another\n", "sub_/a~2.txt",
       "sub_/a~2.txt (stored as sub?/a.txt)"},
  };
  std::string archive;
  for (const Member& m : members) {
    archive += StoredMember(m.stored, m.contents, 1, lzh::kOsUnix);
  }
  Workspace w;
  w.Write("T.LZH", archive + '\0');
  Outcome run = w.Lha({"x", "-m1", "T.LZH", "OUT/"});
  ASSERT_EQ(run.status, 0) << run.output;
  Strings listed = ListedNames(w, "T.LZH");
  ASSERT_EQ(listed.size(), std::size(members));
  Strings tree = {"sub_/"};
  for (size_t i = 0; i < std::size(members); ++i) {
    const Member& m = members[i];
    SCOPED_TRACE(m.written);
    EXPECT_EQ(listed[i], m.listed);
    tree.push_back(m.written);
    if (std::string_view(m.contents) != "first copy\n") {
      EXPECT_EQ(w.Read(std::string("OUT/") + m.written), m.contents);
    }
  }
  std::sort(tree.begin(), tree.end());
  tree.erase(std::unique(tree.begin(), tree.end()), tree.end());
  EXPECT_EQ(w.Tree("OUT"), tree);
  EXPECT_NE(run.output.find("Melted          caf_~2.txt (stored as caf?.txt)"),
            std::string::npos)
      << run.output;
  // A member is found by the name the listing shows.
  Outcome one = w.Lha({"e", "T.LZH", "ONE/", "caf_~2.txt", "README~2"});
  EXPECT_EQ(one.status, 0) << one.output;
  EXPECT_EQ(w.Tree("ONE"), (Strings{"README~2", "caf_~2.txt"}));
  EXPECT_EQ(w.Read("ONE/caf_~2.txt"), "latin-1 e grave\n");
}

// Windows archivers add the names in UTF-16 (44h the file's, 45h its
// directory's) to names in their code page that may have lost characters.
TEST(UnicodeNames, AreTakenWhenPresent) {
  using zav_test::RawLevel2Member;
  using zav_test::Utf16;
  const std::string data = "unicode\n";
  uint16_t crc = lzh::Crc16(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  std::string archive =
      RawLevel2Member({{0x01, "???.txt"},
                       {0x02, "??\xFF"},
                       {0x44, Utf16(u"日本語.txt")},
                       {0x45, Utf16(u"資料\uFFFF")}},
                      data, crc) +
      RawLevel2Member({{0x01, "snow?.txt"}, {0x44, Utf16(u"snow☃.txt")}}, data,
                      crc) +
      '\0';
  Workspace w;
  w.Write("U.LZH", archive);
  Outcome run = w.Lha({"x", "U.LZH", "OUT/"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(w.Tree("OUT"), (Strings{"snow_.txt", "資料/", "資料/日本語.txt"}));
  EXPECT_EQ(w.Read("OUT/資料/日本語.txt"), data);
  EXPECT_EQ(ListedNames(w, "U.LZH"), (Strings{"資料/日本語.txt", "snow_.txt"}));
}

}  // namespace
}  // namespace lha_test
