// Member paths: decoding what archivers stored, and making them safe.
#include "lha/member_path.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace lha {
namespace {

using Parts = std::vector<std::string>;

TEST(MemberPath, ShiftJisIsKeptAndUnixUtf8Converted) {
  lzh::MemberHeader dos;
  dos.os_id = lzh::kOsMsDos;
  dos.path = "日本語/表示.TXT"_sj;
  EXPECT_EQ(MemberPathText(dos), dos.path);

  lzh::MemberHeader unix;
  unix.os_id = lzh::kOsUnix;
  unix.path = "日本語/表示.txt";  // UTF-8, which also reads as Shift-JIS
  EXPECT_EQ(MemberPathText(unix), "日本語/表示.txt"_sj);

  // From another system: UTF-8 that is no Shift-JIS is converted too;
  // what reads as both is taken as Shift-JIS.
  lzh::MemberHeader other;
  other.os_id = lzh::kOsAmiga;
  other.path = "x\xE2\x86\x92";  // "x→" in UTF-8, a lone lead byte last
  EXPECT_EQ(MemberPathText(other), "x→"_sj);
  other.path = "caf\xC3\xA9";  // half-width katakana in Shift-JIS
  EXPECT_EQ(MemberPathText(other), other.path);
  other.path = "plain/name";
  EXPECT_EQ(MemberPathText(other), "plain/name");
}

// EUC-JP, where it cannot be Shift-JIS that code page 932 reads; the
// Unicode name headers before everything.
TEST(MemberPath, EucJpAndUnicodeNames) {
  struct Case {
    const char* stored;
    const char* unicode;
    std::string text;
  };
  const Case cases[] = {
      {"\xC6\xFC\xCB\xDC\xB8\xEC/\xA5\xC6.txt", "", "日本語/テ.txt"_sj},
      {"\xC6\xFC\xCB\xDC", "", "日本"_sj},  // FCCBh: no CP932 character
      // Half-width katakana, and JIS X 0212, which code page 932 lacks.
      {"\xC6\xFC\x8E\xB1\x8F\xB0\xA1", "", "日ｱ?"_sj},
      {"\xB1\xB2", "", "\xB1\xB2"},        // reads as Shift-JIS katakana: kept
      {"caf\xE9.txt", "", "caf\xE9.txt"},  // Latin-1: neither
      {"???.txt", "日本語.txt", "日本語.txt"_sj},
  };
  for (const Case& c : cases) {
    lzh::MemberHeader header;
    header.os_id = lzh::kOsUnix;
    header.path = c.stored;
    header.unicode_path = c.unicode;
    EXPECT_EQ(MemberPathText(header), c.text) << c.stored;
  }
}

TEST(MemberPath, SafePartsStayBelowTheTarget) {
  struct Case {
    const char* path;
    bool written;
    Parts parts;
  };
  const Case cases[] = {
      {"DOC/README.TXT", true, {"DOC", "README.TXT"}},
      {".hidden/a b/x.y.z", true, {".hidden", "a b", "x.y.z"}},
      {"dir./x", true, {"dir", "x"}},
      {"x/ ", true, {"x"}},
      {"/tmp/absolute_path.txt", true, {"tmp", "absolute_path.txt"}},
      {"C:/WINDOWS/WIN.INI", true, {"WINDOWS", "WIN.INI"}},
      {"c:WIN.INI", true, {"WIN.INI"}},
      {"a//./b", true, {"a", "b"}},
      {"../evil1.txt", false, {}},
      {"foo/../../evil2.txt", false, {}},
      {"foo/.. /x", false, {}},
      {"foo/.../x", false, {}},
      {"name. /x. ", true, {"name", "x"}},
      {"\x1B]2;title\x07\n", true, {"_]2;title__"}},
      {"a*b?c|d:e\"f<g>h", true, {"a_b_c_d_e_f_g_h"}},
      {"bad\x80\xFFname", true, {"bad__name"}},
      {"", false, {}},
      {"/", false, {}},
  };
  for (const Case& c : cases) {
    Parts parts;
    EXPECT_EQ(SafeParts(c.path, &parts), c.written) << c.path;
    EXPECT_EQ(parts, c.parts) << c.path;
    // A plain path is one that SafeParts leaves as it is.
    std::string joined;
    for (const std::string& part : parts) {
      joined += (joined.empty() ? "" : "/") + part;
    }
    EXPECT_EQ(IsPlainPath(c.path), c.written && joined == c.path) << c.path;
  }
}

TEST(MemberPath, DoubleByteNamesKeepTheirSecondBytes) {
  // 表 is 95h 5Ch and ソ is 83h 5Ch: neither splits or is replaced.
  Parts parts;
  ASSERT_TRUE(SafeParts("表/ソース.C"_sj, &parts));
  EXPECT_EQ(parts, (Parts{"表"_sj, "ソース.C"_sj}));
  EXPECT_EQ(FileNamePart("表/ソース.C"_sj), std::string("ソース.C"_sj));
}

}  // namespace
}  // namespace lha
