// Bad input: each case gets a clear message, a non-zero exit status, and
// leaves every file as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "tests/lha_run.h"

namespace lha_test {
namespace {

// Everything in the workspace: path, size, CRC and time.
std::map<std::string, std::string> Snapshot(const Workspace& w) {
  std::map<std::string, std::string> out;
  for (const std::string& entry : w.Tree()) {
    if (entry.back() == '/') {
      out[entry] = "";
      continue;
    }
    std::string bytes = w.Read(entry);
    out[entry] = std::to_string(bytes.size()) + " bytes, CRC " +
                 std::to_string(Crc32(bytes)) + ", time " +
                 std::to_string(ModifiedTime(w / entry));
  }
  return out;
}

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Write("README.TXT", "not an archive\r\n");
    std::string noise(20000, '\0');
    uint32_t state = 1;
    for (char& c : noise) {
      c = static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    }
    w_.Write("SOME.TXT", noise);  // stored: its data is 20000 bytes long
    w_.Write("OTHER.TXT", "other\n");
    w_.Write("LIST.RSP", "SOME.TXT\r\nGHOST.TXT\r\n");
    w_.MakeDirectory("FOLDER");
    w_.MakeDirectory("OUT");
    ASSERT_EQ(w_.Lha({"a", "GOOD.LZH", "SOME.TXT", "OTHER.TXT"}).status, 0);
    std::string good = w_.Read("GOOD.LZH");
    // Cut inside the first member's data; a header byte changed.
    w_.Write("CUT.LZH", good.substr(0, 200));
    std::string bad_header = good;
    bad_header[10] ^= 0x40;
    w_.Write("BADHEAD.LZH", bad_header);
    std::string bad_data = good;
    bad_data[100] ^= 0x55;
    w_.Write("BADDATA.LZH", bad_data);
  }
  Workspace w_;
};

TEST_F(BadInput, HelpAndVersionStandFirst) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--help"}, "lha - LZH archiver\nusage: lha command"},
      {{"-h"}, "lha - LZH archiver\nusage: lha command"},
      {{"--version"}, "lha 5.00\n"},
  };
  for (const auto& [arguments, output] : cases) {
    Outcome run = w_.Lha(arguments);
    EXPECT_EQ(run.status, 0) << arguments[0];
    EXPECT_EQ(run.output.substr(0, std::strlen(output)), output);
  }
  // After the command, -h is the header-level switch, not the help.
  Outcome switch_h = w_.Lha({"a", "-h", "H1.LZH", "SOME.TXT"});
  EXPECT_NE(switch_h.output.find("switch \"h\""), std::string::npos);
  EXPECT_EQ(switch_h.output.find("usage: lha"), std::string::npos);
}

TEST_F(BadInput, SaysWhatIsWrongAndChangesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "usage: lha command"},
      {{"q", "GOOD.LZH"}, 2, "usage: lha command"},
      {{"--frobnicate", "GOOD.LZH"},
       2,
       "lha: unknown option --frobnicate (lha --help tells more)\n"},
      {{"a"}, 2, "no archive named"},
      {{"a", ""}, 2, "no archive named"},
      {{"a", "-q", "GOOD.LZH", "SOME.TXT"}, 2, "unknown switch \"q\""},
      {{"e", "-h7", "GOOD.LZH"}, 2, "switch \"h\" takes 0 to 2"},
      {{"l", "NONE.LZH"}, 2, "NONE.LZH: archive not found"},
      {{"e", "NONE", "OUT/"}, 2, "NONE.LZH: archive not found"},
      {{"d", "NONE.LZH", "SOME.TXT"}, 2, "NONE.LZH: archive not found"},
      {{"l", "FOLDER"}, 2, "FOLDER: is a directory"},
      {{"a", "GOOD.LZH", "@MISSING.RSP"}, 2, "cannot read the response file"},
      {{"e", "GOOD.LZH", "OUT/", "@FOLDER"},
       2,
       "cannot read the response file"},
      {{"a", "NEW.LZH", "@LIST.RSP"}, 2, "GHOST.TXT: no such file"},
      {{"u", "GOOD.LZH", "@LIST.RSP"}, 2, "GHOST.TXT: no such file"},
      {{"m", "GOOD.LZH", "SOME.TXT", "*.BAK"}, 2, "*.BAK: no such file"},
      {{"l", "README.TXT"}, 2, "README.TXT: not an LZH archive"},
      {{"t", "README.TXT"}, 2, "README.TXT: not an LZH archive"},
      {{"a", "README.TXT", "SOME.TXT"}, 2, "README.TXT: not an LZH archive"},
      {{"d", "README.TXT", "SOME.TXT"}, 2, "README.TXT: not an LZH archive"},
      {{"l", "CUT.LZH"}, 1, "CUT.LZH: the archive is damaged"},
      {{"t", "CUT.LZH"}, 1, "CUT.LZH: the archive is damaged"},
      {{"e", "CUT.LZH", "OUT/"}, 1, "CUT.LZH: the archive is damaged"},
      {{"a", "CUT.LZH", "OTHER.TXT"}, 2, "damaged (truncated input)"},
      {{"d", "CUT.LZH", "SOME.TXT"}, 2, "damaged (truncated input)"},
      {{"l", "BADHEAD.LZH"}, 2, "BADHEAD.LZH: the archive is damaged"},
      {{"a", "BADHEAD.LZH", "OTHER.TXT"}, 2, "damaged"},
      {{"t", "BADDATA.LZH"}, 1, "SOME.TXT: "},
      // (Sound members would come out; the damaged one does not.)
      {{"e", "BADDATA.LZH", "OUT/", "SOME.TXT"}, 1, "SOME.TXT: "},
      {{"d", "GOOD.LZH"}, 2, "no members named"},
      {{"d", "GOOD.LZH", "NOTHERE.TXT"}, 1, "NOTHERE.TXT: no such member"},
      {{"e", "GOOD.LZH", "OUT/", "NOTHERE.TXT"},
       1,
       "NOTHERE.TXT: no such member"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + " ";
    SCOPED_TRACE(line);
    auto before = Snapshot(w_);
    Outcome run = w_.Lha(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(Snapshot(w_), before);
  }
}

// A host path no drive reaches (the drives mapped so that the root is not
// one) names a place that may well exist: that is what is said, not that
// nothing is there.
TEST_F(BadInput, APlaceOnNoDriveIsSaidToBeSo) {
  Workspace elsewhere;
  elsewhere.Write("REAL.LZH", w_.Read("GOOD.LZH"));
  elsewhere.Write("FILE.TXT", "file\n");
  RunOptions off_the_drives;
  off_the_drives.drives = "D:=";
  std::string archive = (elsewhere / "REAL.LZH").string();
  std::string file = (elsewhere / "FILE.TXT").string();
  const std::vector<std::string> commands[] = {
      {"l", archive},
      {"e", "GOOD.LZH", (elsewhere / "OUT").string() + "/"},
      {"a", "NEW.LZH", file},
      {"a", "NEW.LZH", "@" + file},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.back());
    auto before = Snapshot(w_);
    Outcome run = w_.Lha(command, off_the_drives);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(": on no drive (ZAV_DRIVES maps no drive"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
    EXPECT_EQ(Snapshot(w_), before);
  }
}

}  // namespace
}  // namespace lha_test
