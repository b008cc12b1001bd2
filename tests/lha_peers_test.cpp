// lha among the other archivers: every archive of the shared fixtures
// (written by some twenty archivers on as many systems) lists, tests and
// extracts to its known content; the archives lha writes are read by
// lhasa, 7-Zip and bsdtar.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "tests/lha_archive.h"
#include "tests/lha_run.h"
#include "tests/support/shared_files.h"

namespace lha_test {
namespace {

const fs::path kFixtures = fs::path(ZAV_SHARED_DIR) / "fixtures/lzh";

struct Fixture {
  std::string path;     // below kFixtures
  std::string entries;  // as MANIFEST.tsv has it (a number, or a note)
  std::string methods;
  std::string lhasa_test;
  std::string expected;  // "crc32 length", or not
  std::string notes;
};

void PrintTo(const Fixture& fixture, std::ostream* out) {
  *out << fixture.path;
}

// One entry per fixture archive; without the fixtures one that stands for
// them all, so their test is skipped with its reason rather than absent.
std::vector<Fixture> ReadManifest() {
  std::vector<Fixture> out;
  if (!zav_test::HaveShared("fixtures/lzh")) {
    Fixture absent;
    absent.path = "absent";
    return {absent};
  }
  std::istringstream lines(ReadFile(kFixtures / "MANIFEST.tsv"));
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::vector<std::string> columns;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, '\t')) columns.push_back(field);
    columns.resize(12);
    if (fs::path(columns[0]).extension() == ".bin") continue;  // raw streams
    out.push_back({columns[0], columns[3], columns[5], columns[8], columns[10],
                   columns[11]});
  }
  return out;
}

// The known content "crc32 length", when the fixture has one that is
// small enough to unpack in a test.
bool KnownContent(const Fixture& fixture, uint32_t* crc, uint64_t* length) {
  unsigned long long size = 0;
  unsigned value = 0;
  char rest = 0;
  if (std::sscanf(fixture.expected.c_str(), "%8x %llu%c", &value, &size,
                  &rest) != 2) {
    return false;
  }
  *crc = value;
  *length = size;
  return size <= 64 * 1024 * 1024;
}

class EveryFixture : public ::testing::TestWithParam<Fixture> {
 protected:
  std::string Archive() const { return (kFixtures / GetParam().path).string(); }
  Workspace w_;
};

TEST_P(EveryFixture, ListsTestsAndExtracts) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  const Fixture& fixture = GetParam();
  bool damaged = fixture.lhasa_test.rfind("FAIL", 0) == 0;
  // Listing: one line per member (the manifest counts directories too).
  Outcome listed = w_.Lha({"l", "-n1", Archive()});
  EXPECT_EQ(listed.status, damaged ? 1 : 0) << listed.output;
  size_t lines = std::count(listed.output.begin(), listed.output.end(), '\n');
  if (!damaged &&
      fixture.entries.find_first_not_of("0123456789") == std::string::npos &&
      fixture.notes.find("lists") == std::string::npos) {
    EXPECT_EQ(std::to_string(lines), fixture.entries) << listed.output;
  }

  uint32_t crc = 0;
  uint64_t length = 0;
  bool known = KnownContent(fixture, &crc, &length);
  if (fixture.expected.find("4718592000") != std::string::npos) return;
  // Testing: what lhasa finds sound is sound (also the level-0 directory
  // entries without names it skips), and what it finds damaged is damaged.
  Outcome tested = w_.Lha({"t", Archive()});
  EXPECT_EQ(tested.status, damaged ? 1 : 0) << tested.output;
  if (!known) return;

  // Extracting: the file of known content comes out with its bytes
  // (hostile paths made safe: see lha_safety_test).
  Outcome extracted = w_.Lha({"x", "-m1", Archive(), "OUT/"});
  EXPECT_EQ(extracted.status, 0) << extracted.output;
  std::string found;
  for (const std::string& entry : w_.Tree("OUT")) {
    if (entry.back() == '/') continue;
    std::string bytes = w_.Read("OUT/" + entry);
    if (bytes.size() == length && Crc32(bytes) == crc) found = entry;
  }
  EXPECT_NE(found, "") << "no file holds " << fixture.expected << "\n"
                       << extracted.output;
}

std::string FixtureName(const ::testing::TestParamInfo<Fixture>& info) {
  std::string name = info.param.path;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(SharedFixtures, EveryFixture,
                         ::testing::ValuesIn(ReadManifest()), FixtureName);

// What lha writes, with every method and header level, and the fallbacks:
// stored when packing does not shrink, stored for compressed files (z2).
TEST(PeersRead, EveryMethodAndHeaderLevel) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  Workspace w;
  const fs::path corpus = fs::path(ZAV_SHARED_DIR) / "corpus/canterbury";
  for (const char* name : {"alice29.txt", "fields.c", "sum", "xargs.1"}) {
    w.Write(std::string("IN/") + name, ReadFile(corpus / name));
  }
  std::string noise(40000, '\0');
  uint32_t state = 7;
  for (char& c : noise)
    c = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
  w.Write("IN/noise.bin", noise);
  w.Write("IN/empty.txt", "");
  w.Write("IN/packed.gz", std::string(3000, 'z'));
  w.Write("IN/sub/deeper/in a folder.txt", "text in a folder\n");
  for (const char* method : {"-o5", "-o6", "-o7"}) {
    for (const char* level : {"-h0", "-h1", "-h2"}) {
      SCOPED_TRACE(std::string(method) + level);
      std::string archive = std::string("A") + method + level + ".LZH";
      RunOptions in_input;
      in_input.cwd = "IN";
      Outcome packed =
          w.Lha({"a", "-xrz2", method, level, "../" + archive}, in_input);
      ASSERT_EQ(packed.status, 0) << packed.output;
      ExpectPeersAccept(w, w / archive);
      Outcome bsdtar = w.Run({"bsdtar", "-tf", (w / archive).string()});
      EXPECT_EQ(bsdtar.status, 0) << bsdtar.output;
      std::map<std::string, std::string> methods;
      for (const lzh::MemberHeader& member : Members(w / archive)) {
        EXPECT_EQ(member.level, level[2] - '0');
        methods[member.path] = member.method_id;
      }
      EXPECT_EQ(methods["noise.bin"], "-lh0-");
      EXPECT_EQ(methods["packed.gz"], "-lh0-");
      EXPECT_EQ(methods["alice29.txt"], std::string("-lh") + method[2] + "-");
      // lhasa unpacks every byte as it was packed.
      fs::remove_all(w / "LHASA");
      w.MakeDirectory("LHASA");
      RunOptions in_lhasa;
      in_lhasa.cwd = "LHASA";
      Outcome x = w.Run({"lhasa", "xf", (w / archive).string()}, in_lhasa);
      ASSERT_EQ(x.status, 0) << x.output;
      for (const std::string& entry : w.Tree("IN")) {
        if (entry.back() == '/') continue;
        EXPECT_EQ(w.Read("LHASA/" + entry), w.Read("IN/" + entry)) << entry;
      }
    }
  }
}

}  // namespace
}  // namespace lha_test
