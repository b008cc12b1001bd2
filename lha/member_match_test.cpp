// Member names from command lines and response files against member paths.
#include "lha/member_match.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace lha {
namespace {

TEST(MemberMatch, NamesAreNormalised) {
  EXPECT_EQ(NormalMemberName("\\DOC/README.TXT"), "DOC/README.TXT");
  EXPECT_EQ(NormalMemberName("DOC\\\\SUB\\*.*"), "DOC/SUB/*");
  EXPECT_EQ(NormalMemberName("/_FILES_A.ZAV"), "_FILES_A.ZAV");
  // The second byte of 表 is 5Ch, not a separator.
  std::string hyou = "表"_sj;
  EXPECT_EQ(NormalMemberName(hyou + "\\A"), hyou + "/A");
}

TEST(MemberMatch, FullPathsBareNamesAndWildcards) {
  struct Case {
    const char* name;
    const char* path;
    bool full_paths;
    bool matches;
  };
  const Case cases[] = {
      // p: the whole path.
      {"_FILES_A.ZAV", "_FILES_A.ZAV", true, true},
      {"_FILES_A.ZAV", "DOC/_FILES_A.ZAV", true, false},
      {"\\DOC/README.TXT", "DOC/README.TXT", true, true},
      {"DOC/README.TXT", "DOC/SUB/README.TXT", true, false},
      // Without p a bare name means that name in any directory.
      {"README.TXT", "DOC/README.TXT", false, true},
      {"README.TXT", "README.TXT.BAK", false, false},
      {"DOC/README.TXT", "OTHER/DOC/README.TXT", false, false},
      // Letters in any case.
      {"readme.txt", "DOC/ReadMe.TXT", false, true},
      // Wildcards stay within one part of the path.
      {"*.TXT", "DOC/A.TXT", false, true},
      {"*.TXT", "DOC/A.TXT", true, false},
      {"DOC/*", "DOC/SUB/A.TXT", true, false},
      {"DOC/*/A.TXT", "DOC/SUB/A.TXT", true, true},
      {"*.*", "NOEXT", false, true},
      {"A?C", "ABC", false, true},
      {"A?C", "AC", false, false},
      {"*", "anything.at.all", false, true},
      {"*.C", "X.CC", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MemberMatches(NormalMemberName(c.name), c.path, c.full_paths),
              c.matches)
        << c.name << " vs " << c.path << (c.full_paths ? " (p)" : "");
  }
}

TEST(MemberMatch, DoubleByteCharactersAreWholeCharacters) {
  std::string path = "資料/表示.TXT"_sj;
  EXPECT_TRUE(MemberMatches(NormalMemberName("資料\\表示.TXT"_sj), path, true));
  EXPECT_TRUE(MemberMatches(NormalMemberName("??.TXT"), path, false));
  EXPECT_FALSE(MemberMatches(NormalMemberName("???.TXT"), path, false));
  EXPECT_TRUE(MemberMatches(NormalMemberName("表*"_sj), path, false));
}

}  // namespace
}  // namespace lha
