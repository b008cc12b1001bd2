// Packing many files into one archive: lha packs several members at once
// on its threads, reading the next files while the one before finishes.
// Every member must still be exactly what its file alone gives, in its
// place, with the lines and failures in the order of the members.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/lha_archive.h"
#include "tests/lha_run.h"

namespace lha_test {
namespace {

using Strings = std::vector<std::string>;

// Words drawn at random from a small vocabulary: packs to about a third.
std::string Text(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"member ",  "archive ", "window ",
                                       "segment ", "thread ",  "header\n",
                                       "packed ",  "stored ",  "bytes "};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) text += kWords[random() % std::size(kWords)];
  text.resize(size);
  return text;
}

std::string Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(ManyFiles, EachMemberIsWhatItsFileAloneGives) {
  Workspace w;
  RunOptions in_input;
  in_input.cwd = "IN";
  w.Write("IN/KEEP.TXT", Text(30000, 1));
  w.Write("IN/MID.TXT", Text(20000, 2));
  SetModifiedTime(w / "IN/MID.TXT", 1200000000);  // older than the new one
  ASSERT_EQ(
      w.Lha({"a", "-h0", "../ALL.LZH", "KEEP.TXT", "MID.TXT"}, in_input).status,
      0);
  // MID.TXT is replaced in its place, the rest added after it; the name
  // too long for a level-0 header fails between members packed at once.
  const std::string too_long = std::string(236, 'n') + ".TXT";
  const struct {
    std::string name;
    std::string bytes;
  } files[] = {
      {"MID.TXT", Text(150000, 3)},
      {"BIG1.TXT", Text(600000, 4)},
      {"S1.TXT", Text(5000, 5)},
      {"S2.TXT", Text(70000, 6)},
      {too_long, Text(9000, 7)},
      {"S3.TXT", Text(120000, 8)},
      {"EMPTY.TXT", ""},
      {"NOISE.BIN", Noise(100000, 9)},
      {"BIG2.TXT", Text(300000, 10)},
      {"S4.TXT", Text(40000, 11)},
  };
  Strings arguments = {"a", "-h0", "../ALL.LZH"};
  for (const auto& file : files) {
    w.Write("IN/" + file.name, file.bytes);
    SetModifiedTime(w / ("IN/" + file.name), 1300000000);
    arguments.push_back(file.name);
  }
  Outcome run = w.Lha(arguments, in_input);
  EXPECT_EQ(run.status, 1) << run.output;
  size_t line = 0;
  for (const auto& file : files) {
    const size_t at = run.output.find("  " + file.name, line);
    ASSERT_NE(at, std::string::npos) << file.name << "\n" << run.output;
    line = at + file.name.size();
  }
  EXPECT_NE(run.output.find("does not fit"), std::string::npos);
  EXPECT_NE(run.output.find("Stored  "), std::string::npos);
  EXPECT_EQ(
      MemberPaths(w / "ALL.LZH"),
      (Strings{"KEEP.TXT", "MID.TXT", "BIG1.TXT", "S1.TXT", "S2.TXT", "S3.TXT",
               "EMPTY.TXT", "NOISE.BIN", "BIG2.TXT", "S4.TXT"}));
  const std::string all = w.Read("ALL.LZH");
  for (const lzh::MemberHeader& member : Members(w / "ALL.LZH")) {
    if (member.path == "KEEP.TXT") continue;
    SCOPED_TRACE(member.path);
    std::filesystem::remove(w / "ONE.LZH");
    ASSERT_EQ(w.Lha({"a", "-h0", "../ONE.LZH", member.path}, in_input).status,
              0);
    const std::vector<lzh::MemberHeader> alone = Members(w / "ONE.LZH");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(member.original_size, alone[0].original_size);
    EXPECT_TRUE(RawMember(all, member) ==
                RawMember(w.Read("ONE.LZH"), alone[0]));
  }
  Outcome tested = w.Run({"lhasa", "t", (w / "ALL.LZH").string()});
  EXPECT_EQ(tested.status, 0) << tested.output;
}

}  // namespace
}  // namespace lha_test
