// The archive reader on the real archives of the shared fixtures: every
// one that lhasa lists gives the member paths and sizes lhasa gives, in
// its order, except where the shell's own rules end the list earlier; the
// LZH library's reader of the same file must then show the reason. No
// archive is changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive_entry.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "console/screen_test_support.h"
#include "lzh/archive_reader.h"
#include "platform/msdos/temp_drive.h"
#include "startup/main_loop.h"

namespace zav {
namespace {

const std::string kFixtures = std::string(ZAV_SHARED_DIR) + "/fixtures/lzh/";

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

struct Member {
  std::string path;
  uint64_t size;
  bool operator==(const Member&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Member& member) {
  return out << member.path << " " << member.size;
}

// The members `lhasa vv` lists, directories left out: the name line, then
// a line of fields (permissions, owner, packed and original size, ratio,
// method...). A link shows as "name -> target", which the archive stores
// as "name|target".
std::vector<Member> LhasaMembers(const std::string& archive) {
  std::string command = "lhasa vv '" + archive + "' 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
      output.append(buffer, got);
    pclose(pipe);
  }
  static const std::regex fields(
      R"(\s(\d+)\s+(\d+)\s+(\d+\.\d%|\*{6})\s+-\w\w\w-\s)");
  std::vector<Member> members;
  std::istringstream lines(output);
  std::string previous, line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_search(line, match, fields) && !previous.ends_with("/")) {
      std::string path = previous;
      size_t arrow = path.find(" -> ");
      if (arrow != std::string::npos) path.replace(arrow, 4, "|");
      members.push_back({path, std::stoull(match[2].str())});
    }
    previous = line;
  }
  return members;
}

std::vector<std::string> ManifestPaths() {
  std::istringstream manifest(FileText(kFixtures + "MANIFEST.tsv"));
  std::vector<std::string> paths;
  std::string line;
  std::getline(manifest, line);
  while (std::getline(manifest, line)) paths.push_back(line.substr(0, line.find('\t')));
  return paths;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return text;
}

// Whether the shell's rules end the list at `from`, by what the library
// reads of the archive: no method id completed within the first 5000
// bytes, or, from `from` on, after directory entries only, a header of
// level 3, one of level 1 or 2 whose byte 19 is not 20h, or a member whose
// data runs past the end of the file.
bool ShellStopsFrom(const std::string& bytes, uint64_t from) {
  std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()),
                                bytes.size());
  lzh::MemorySource source(span);
  std::optional<uint64_t> first = lzh::FindFirstHeader(source);
  if (!first) return true;
  const uint8_t* id = span.data() + *first + 2;
  if (*first + 5 > kHeaderSearchLimit || id[1] != 'l' ||
      (id[2] != 'h' && id[2] != 'z'))
    return true;
  lzh::ArchiveReader reader(source);
  lzh::MemberHeader header;
  while (reader.Next(&header)) {
    if (header.header_offset < from) continue;
    const std::vector<uint8_t>& raw = reader.header_bytes();
    if (header.level > 2 || (header.level != 0 && raw[19] != 0x20) ||
        header.data_offset + header.packed_size > bytes.size())
      return true;
    if (!header.is_directory()) return false;
  }
  return false;
}

// Archives the shell lists otherwise than lhasa: it shows the paths as
// stored, where lhasa drops the ".." parts; Debian's lhasa stops at the
// Amiga LhA's directories stored as empty -lh0- files, where the list goes
// on past them (the directory itself has no file name and is not listed);
// a size beyond 4 GiB (the 64-bit size of header 42h) shows saturated, where
// lhasa shows its low 32 bits.
const std::map<std::string, std::vector<Member>> kListedOtherwise = {
    {"regression/dotdot.lzh",
     {{"../evil1.txt", 13}, {"foo/../../evil2.txt", 18}}},
    {"lha_amiga_122/lh0_dirs_bug.lzh",
     {{"MainDir/00_File.txt", 6},
      {"MainDir/01_Dir/File01.txt", 6},
      {"MainDir/03_Dir/File01.txt", 6},
      {"MainDir/04_File.txt", 6}}},
    {"morphos_lha_2717/h2_huge.lzh", {{"zero.bin", 4294967295u}}},
};

TEST(ArchiveFixtures, ListedAsLhasaListsThem) {
  setenv("TZ", "JST-9", 1);
  int compared = 0, shorter = 0;
  for (const std::string& relative : ManifestPaths()) {
    SCOPED_TRACE(relative);
    StartTestScreen();
    BrowserOutcome = 0;
    dos::testing::TempDrive drive('T');
    const std::string bytes = FileText(kFixtures + relative);
    std::vector<Member> expected = LhasaMembers(kFixtures + relative);
    if (auto otherwise = kListedOtherwise.find(relative);
        otherwise != kListedOtherwise.end())
      expected = otherwise->second;
    std::vector<Member> listed;
    uint64_t end = 0;  // of the last member listed
    if (testing::ReadBytes(drive, bytes) == 0) {
      for (uint32_t i = 0; i < ArchiveList.count; ++i) {
        const ArchiveEntry& entry = ArchiveList[i];
        std::string path = entry.path;
        // lhasa shows control bytes as '?'; the list as '_'.
        if (entry.flags & kMemberPathAltered) {
          ASSERT_TRUE(StoredMemberPath(entry, &path));
          for (char& c : path)
            if (static_cast<uint8_t>(c) < 0x20) c = '?';
        }
        listed.push_back({path, entry.originalSize});
        end = entry.headerOffset + MemberSpace(entry);
      }
    }
    ReleaseArchiveBlock();
    EXPECT_EQ(drive.ReadFile("ARC.LZH"), bytes);
    if (expected.empty()) continue;
    ++compared;
    // lhasa shows the names of MS-DOS archives in lower case.
    for (Member& member : expected) member.path = Lower(member.path);
    for (Member& member : listed) member.path = Lower(member.path);
    ASSERT_LE(listed.size(), expected.size());
    EXPECT_EQ(listed, std::vector<Member>(expected.begin(),
                                          expected.begin() + listed.size()));
    if (listed.size() < expected.size()) {
      ++shorter;
      EXPECT_TRUE(ShellStopsFrom(bytes, end)) << "stopped after " << listed.size();
    }
  }
  EXPECT_GT(compared, 150);
  std::printf("%d archives compared, %d listed shorter by the shell's rules\n",
              compared, shorter);
}

}  // namespace
}  // namespace zav
