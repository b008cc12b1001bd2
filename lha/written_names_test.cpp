// The names members are written under: distinct wherever the MS-DOS
// services would take two for one.
#include "lha/written_names.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace lha {
namespace {

struct Member {
  std::string path;  // as MemberPathText gives it
  bool directory;
  std::string written;
};

void ExpectNames(const std::vector<Member>& members) {
  WrittenNames names;
  for (const Member& member : members) {
    lzh::MemberHeader header;
    header.path = member.path;
    if (member.directory) std::copy_n("-lhd-", 6, header.method_id);
    const WrittenName& name = names.Next(header, member.path);
    EXPECT_EQ(name.path, member.written) << member.path;
    EXPECT_EQ(name.renamed, name.path != member.path &&
                                member.written.find('~') != std::string::npos)
        << member.path;
  }
}

TEST(WrittenNames, ApartWhereTheServicesWouldMeet) {
  ExpectNames({
      {"Makefile", false, "Makefile"},
      {"MAKEFILE", false, "MAKEFILE~2"},
      {"makefile", false, "makefile~3"},
      {"Makefile", false, "Makefile"},  // a second copy replaces the first
      {"MAKEFILE", false, "MAKEFILE~2"},
      {"a.tar.gz", false, "a.tar.gz"},
      {"A.TAR.GZ", false, "A.TAR~2.GZ"},
      {".profile", false, ".profile"},
      {".PROFILE", false, ".PROFILE~2"},
      {"dir.d/x", false, "dir.d/x"},
      {"DIR.D/X", false, "DIR.D/X~2"},
      // A name "~2" of its own, met later, moves on.
      {"x~2", false, "x~2"},
      {"x", false, "x"},
      {"X", false, "X~3"},
      // Made safe alike: "_" for a character none can show.
      {"caf\xE9.txt", false, "caf_.txt"},
      {"caf\xE8.txt", false, "caf_~2.txt"},
      {"caf_.txt", false, "caf_~3.txt"},
      // Directories keep their names: the members inside name them too.
      {"Docs", true, "Docs"},
      {"DOCS", true, "DOCS"},
      // Second bytes of double-byte characters are no letters: ア (83h
      // 41h) and ヂ (83h 61h) are two names.
      {"ア"_sj, false, "ア"_sj},
      {"ヂ"_sj, false, "ヂ"_sj},
      // Refused members take no name.
      {"../x", false, ""},
  });
}

}  // namespace
}  // namespace lha
