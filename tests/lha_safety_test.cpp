// lha with the user's files at stake: hostile member names and links never
// write outside the target; an archive being changed is, at every moment a
// kill or a full disk may strike, either the old one or the new one; m
// deletes only what is safely in the archive.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "lzh/crc16.h"
#include "tests/lha_archive.h"
#include "tests/lha_run.h"
#include "tests/support/shared_files.h"

namespace lha_test {
namespace {

using Strings = std::vector<std::string>;

const fs::path kRegression =
    fs::path(ZAV_SHARED_DIR) / "fixtures/lzh/regression";

// A level-0 member stored as is, its name bytes exactly as given ("\"
// and all): what an old MS-DOS archiver would have written.
std::string Level0Member(const std::string& name, const std::string& data) {
  std::string body = "-lh0-";
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) body += static_cast<char>(v >> (8 * i));
  };
  put32(static_cast<uint32_t>(data.size()));
  put32(static_cast<uint32_t>(data.size()));
  put32(0x2C214000);  // 2002-01-01 08:00:00
  body += '\x20';
  body += '\0';
  body += static_cast<char>(name.size());
  body += name;
  uint16_t crc = lzh::Crc16(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  body += static_cast<char>(crc & 0xFF);
  body += static_cast<char>(crc >> 8);
  unsigned sum = 0;
  for (char c : body) sum += static_cast<uint8_t>(c);
  return std::string(1, static_cast<char>(body.size())) +
         static_cast<char>(sum & 0xFF) + body + data;
}

TEST(HostileNames, NothingIsWrittenOutsideTheTarget) {
  struct Case {
    std::string member;   // one member's bytes
    const char* written;  // where it lands below the target, or nullptr
  };
  const Case cases[] = {
      {Level0Member("..\\..\\EVIL0.TXT", "0"), nullptr},
      {Level0Member("\\..\\EVIL1.TXT", "1"), nullptr},
      {Level0Member("SUB\\..\\..\\EVIL2.TXT", "2"), nullptr},
      {Level0Member("C:\\EVIL3.TXT", "3"), "EVIL3.TXT"},
      {Level0Member("C:..\\EVIL4.TXT", "4"), nullptr},
      {Level0Member("\\TMP\\EVIL5.TXT", "5"), "TMP/EVIL5.TXT"},
      {StoredMember("../../EVIL6.TXT", "6"), nullptr},
      {StoredMember("sub/../../EVIL7.TXT", "7"), nullptr},
      {StoredMember("sub/.../EVIL8.TXT", "8"), nullptr},
      {StoredMember("/abs/EVIL9.TXT", "9"), "abs/EVIL9.TXT"},
  };
  for (const char* target : {"E:\\DEEP\\OUT\\", ""}) {
    for (const Case& c : cases) {
      Workspace w;
      w.MakeDirectory("DEEP/OUT");
      w.Write("A.LZH", c.member + '\0');
      RunOptions in_target;
      if (!*target) in_target.cwd = "DEEP/OUT";
      Strings arguments = {"x", "-m1", "E:\\A.LZH"};
      if (*target) arguments.push_back(target);
      Outcome run = w.Lha(arguments, in_target);
      SCOPED_TRACE(run.output);
      Strings expected = {"A.LZH", "DEEP/", "DEEP/OUT/"};
      if (c.written) {
        std::string path = std::string("DEEP/OUT/") + c.written;
        for (size_t slash = path.find('/', 9); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
          expected.push_back(path.substr(0, slash + 1));
        }
        expected.push_back(path);
      }
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(w.Tree(), expected);
      EXPECT_EQ(run.status, c.written ? 0 : 1);
      if (!c.written) {
        EXPECT_NE(run.output.find("leads outside the target"),
                  std::string::npos);
      }
    }
  }
}

// A member of the archive's own name, extracted where the archive lies
// (under that name or a link of it), never replaces the archive it is
// read from, however old the archive file and whatever the switches.
TEST(HostileNames, AMemberNeverReplacesItsArchive) {
  const std::string archive =
      Level0Member("A.TXT", "a") + Level0Member("SELF.LZH", "not an archive") +
      Level0Member("B.TXT", "b") + '\0';
  for (const char* switches : {"-m1", "-cm1"}) {
    for (bool hard_link : {false, true}) {
      SCOPED_TRACE(std::string(switches) + (hard_link ? " (link)" : ""));
      Workspace w;
      w.Write(hard_link ? "REAL.LZH" : "SELF.LZH", archive);
      if (hard_link) fs::create_hard_link(w / "REAL.LZH", w / "SELF.LZH");
      SetModifiedTime(w / "SELF.LZH", 600000000);  // 1989
      Outcome run = w.Lha(
          {"e", switches, hard_link ? "E:\\REAL.LZH" : "E:\\SELF.LZH", "E:\\"});
      SCOPED_TRACE(run.output);
      EXPECT_EQ(w.Read("SELF.LZH"), archive);
      EXPECT_EQ(w.Read("B.TXT"), "b");  // the members after it still come
      EXPECT_EQ(run.status, 1);
    }
  }
}

TEST(HostileNames, TheRegressionArchivesAreMadeSafe) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  struct Case {
    const char* archive;
    Strings tree;  // below OUT
    int status;
  };
  const Case cases[] = {
      {"abspath.lzh", {"tmp/", "tmp/absolute_path.txt"}, 0},
      {"dotdot.lzh", {}, 1},
      // Links are never made; the files of the same names are plain files.
      {"symlink1.lzh", {"foo.txt"}, 1},
      {"symlink2.lzh", {"etc/", "etc/passwd"}, 1},
      {"symlink3.lzh", {"etc/", "etc/passwd"}, 1},
      // A terminal escape in a name is shown in caret form, and made "_".
      {"badterm.lzh", {"tmp/", "tmp/_]2;malicious__"}, 0},
  };
  for (const Case& c : cases) {
    Workspace w;
    Outcome run =
        w.Lha({"x", "-m1", (kRegression / c.archive).string(), "OUT/"});
    EXPECT_EQ(run.status, c.status) << c.archive << run.output;
    EXPECT_EQ(w.Tree("OUT"), c.tree) << c.archive;
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos) << c.archive;
  }
  // Listings show the name a member is written under, testing the name
  // as stored, in caret form.
  for (const char* command : {"l", "v", "t"}) {
    Workspace w;
    Outcome listed = w.Lha({command, (kRegression / "badterm.lzh").string()});
    EXPECT_EQ(listed.output.find('\x1B'), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find(command[0] == 't' ? "^[]2;malicious^G^J"
                                                   : " tmp/_]2;malicious__\n"),
              std::string::npos)
        << listed.output;
  }
}

TEST(Links, LinksInTheTargetAreNeverFollowed) {
  Workspace w;
  w.Write("IN/etc/passwd", "inside\n");
  w.Write("IN/a.txt", "member a\n");
  w.Write("IN/b.txt", "member b\n");
  RunOptions in_input;
  in_input.cwd = "IN";
  ASSERT_EQ(w.Lha({"a", "-xr", "../A.LZH"}, in_input).status, 0);
  w.Write("OUTSIDE/victim.txt", "keep me\n");
  w.MakeDirectory("OUT");
  fs::create_directory_symlink("../OUTSIDE", w / "OUT/etc");
  fs::create_symlink("../OUTSIDE/victim.txt", w / "OUT/a.txt");
  fs::create_symlink("../OUTSIDE/new.txt", w / "OUT/b.txt");  // dangling
  for (const char* switches : {"-m1", "-c"}) {
    Outcome run = w.Lha({"x", switches, "A.LZH", "OUT/"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(w.Tree("OUTSIDE"), (Strings{"victim.txt"}));
    EXPECT_EQ(w.Read("OUTSIDE/victim.txt"), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(w / "OUT/a.txt"));
    EXPECT_TRUE(fs::is_symlink(w / "OUT/b.txt"));
    EXPECT_NE(run.output.find("etc/passwd: a symbolic link is in the way"),
              std::string::npos)
        << run.output;
  }
  // A target reached through a link is the user's choice: it is used.
  fs::create_directory_symlink("OUTSIDE", w / "CHOSEN");
  Outcome chosen = w.Lha({"e", "-m1", "A.LZH", "CHOSEN/", "passwd"});
  EXPECT_EQ(chosen.status, 0) << chosen.output;
  EXPECT_EQ(w.Read("OUTSIDE/passwd"), "inside\n");
}

// A link in place of any directory of a member path, or of its file,
// refuses the member and nothing is written where it leads; the members
// beside it are extracted.
TEST(Links, ALinkAtAnyPartOfAMemberPathRefusesIt) {
  const std::string archive = StoredMember("a/b/c/f.txt", "member\n") +
                              StoredMember("a/b/c/g.txt", "member\n") +
                              StoredMember("other.txt", "other\n") + '\0';
  for (const char* link : {"a", "a/b", "a/b/c", "a/b/c/f.txt"}) {
    SCOPED_TRACE(link);
    Workspace w;
    w.Write("A.LZH", archive);
    w.MakeDirectory("OUTSIDE/b/c");
    w.MakeDirectory("OUTSIDE/c");
    fs::create_directories((w / "OUT" / link).parent_path());
    bool file = std::string_view(link).ends_with(".txt");
    fs::path target = file ? w / "OUTSIDE/victim.txt" : w / "OUTSIDE";
    if (file) w.Write("OUTSIDE/victim.txt", "keep\n");
    fs::create_symlink(target, w / "OUT" / link);
    Outcome run = w.Lha({"x", "-m1", "A.LZH", "OUT/"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("a/b/c/f.txt: a symbolic link is in the way"),
              std::string::npos)
        << run.output;
    Strings outside = file ? Strings{"b/", "b/c/", "c/", "victim.txt"}
                           : Strings{"b/", "b/c/", "c/"};
    EXPECT_EQ(w.Tree("OUTSIDE"), outside);
    if (file) {
      EXPECT_EQ(w.Read("OUTSIDE/victim.txt"), "keep\n");
    }
    EXPECT_EQ(w.Read("OUT/other.txt"), "other\n");
    EXPECT_EQ(fs::exists(w / "OUT/a/b/c/g.txt"), file);
  }
}

// The archive is the old one or the new one, whatever moment a kill
// strikes: runs the command many times, killing it after a random delay
// spread over the time a whole run takes.
class KilledAtRandom : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHARED("corpus/canterbury");
    std::string text =
        ReadFile(fs::path(ZAV_SHARED_DIR) / "corpus/canterbury/lcet10.txt");
    for (int i = 0; i < 4; ++i) {
      w_.Write("IN/PART" + std::to_string(i) + ".TXT",
               text.substr(i * 60000, 60000));
      SetModifiedTime(w_ / ("IN/PART" + std::to_string(i) + ".TXT"),
                      1000000000);
    }
    RunOptions in_input;
    in_input.cwd = "IN";
    ASSERT_EQ(
        w_.Lha({"a", "../OLD.LZH", "PART0.TXT", "PART1.TXT"}, in_input).status,
        0);
    old_ = w_.Read("OLD.LZH");
  }

  void Check(const Strings& arguments, int runs) {
    RunOptions in_input;
    in_input.cwd = "IN";
    w_.Write("A.LZH", old_);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(w_.Lha(arguments, in_input).status, 0);
    auto whole = std::chrono::steady_clock::now() - start;
    std::string fresh = w_.Read("A.LZH");
    ASSERT_NE(fresh, old_);
    std::mt19937 random(12345);
    int old_seen = 0, new_seen = 0;
    for (int run = 0; run < runs; ++run) {
      w_.Write("A.LZH", old_);
      auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
          whole * (random() % 1100) / 1000);
      pid_t pid = w_.StartLha(arguments, in_input);
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
      Workspace::Wait(pid);
      std::string now = w_.Read("A.LZH");
      ASSERT_TRUE(now == old_ || now == fresh)
          << "run " << run << " after " << delay.count()
          << " us: " << now.size() << " bytes";
      (now == old_ ? old_seen : new_seen)++;
      // A kill before the rename leaves at most the hidden new file.
      for (const std::string& entry : w_.Tree()) {
        if (entry.rfind(".A.LZH.", 0) == 0) fs::remove(w_ / entry);
      }
    }
    RecordProperty("old", old_seen);
    RecordProperty("new", new_seen);
  }

  Workspace w_;
  std::string old_;
};

TEST_F(KilledAtRandom, Update) {
  Check({"a", "../A.LZH", "PART1.TXT", "PART2.TXT", "PART3.TXT", "-c"}, 30);
}

TEST_F(KilledAtRandom, Delete) { Check({"d", "../A.LZH", "PART0.TXT"}, 30); }

TEST_F(KilledAtRandom, MoveDeletesNothingUntilTheArchiveIsInPlace) {
  RunOptions in_input;
  in_input.cwd = "IN";
  std::mt19937 random(99);
  for (int run = 0; run < 15; ++run) {
    w_.Write("A.LZH", old_);
    for (int i = 2; i < 4; ++i) {
      w_.Write("IN/NEW" + std::to_string(i) + ".TXT", std::string(200000, 'n'));
    }
    pid_t pid =
        w_.StartLha({"m", "../A.LZH", "NEW2.TXT", "NEW3.TXT"}, in_input);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400000));
    ::kill(pid, SIGKILL);
    Workspace::Wait(pid);
    if (w_.Read("A.LZH") == old_) {
      EXPECT_TRUE(w_.Exists("IN/NEW2.TXT") && w_.Exists("IN/NEW3.TXT"))
          << "run " << run;
    } else {
      EXPECT_EQ(MemberPaths(w_ / "A.LZH"),
                (Strings{"PART0.TXT", "PART1.TXT", "NEW2.TXT", "NEW3.TXT"}));
    }
  }
}

// A kill in the middle of a member (a closed terminal, the user's kill)
// leaves no part of it under the member's name: a new member shows only
// once it is whole, and a file it was replacing stays as it was.
TEST(Killed, AMemberShowsUnderItsNameOnlyOnceWhole) {
  struct Case {
    Strings command;
    const char* where;  // the member's file below OUT
    const char* old;    // the file in its way, or nullptr
  };
  const Case cases[] = {
      {{"x", "-n2", "A.LZH", "OUT/"}, "SUB/BIG.BIN", nullptr},
      {{"e", "-n2", "A.LZH", "OUT/"}, "BIG.BIN", nullptr},
      {{"x", "-n2m", "A.LZH", "OUT/"}, "SUB/BIG.BIN", "old contents\n"},
  };
  std::string big(1 << 20, '\0');  // written in many writes
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  const std::string archive = StoredMember("SUB/BIG.BIN", big) + '\0';
  for (const Case& c : cases) {
    Workspace w;
    w.Write("A.LZH", archive);
    w.MakeDirectory("OUT/SUB");
    if (c.old) {
      w.Write(std::string("OUT/") + c.where, c.old);
      SetModifiedTime(w / (std::string("OUT/") + c.where), 900000000);
    }
    const Strings before = w.Tree("OUT");
    RunOptions killed;
    killed.kill_at_write = 3;  // two parts of the member written
    EXPECT_EQ(w.Lha(c.command, killed).status, -1) << c.command[0];
    EXPECT_EQ(w.Tree("OUT"), before) << c.command[0] << " " << c.where;
    if (c.old) {
      EXPECT_EQ(w.Read(std::string("OUT/") + c.where), c.old);
    }
    // Unkilled, the same run writes the member.
    ASSERT_EQ(w.Lha(c.command).status, 0) << c.command[0];
    EXPECT_TRUE(w.Read(std::string("OUT/") + c.where) == big) << c.command[0];
  }
}

// Where the host makes no file of no name, a member is written under a
// hidden name first, which others can open while it is written (and read
// on from what they opened): owner-only until it is whole, whatever the
// member's mode; the mode comes at the end. A kill leaves that hidden file,
// never one readable by others.
TEST(Killed, WithoutFilesOfNoNameAPartIsOpenOnlyToItsOwner) {
  if (!CanRefuseUnnamedFiles()) GTEST_SKIP() << "no such tracer here";
  struct Case {
    std::optional<uint16_t> mode;  // the member's Unix mode
    mode_t expected;               // its file's, umask 022
  } cases[] = {{0100600, 0600}, {0100644, 0644}, {std::nullopt, 0644}};
  std::string big(1 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    lzh::MemberHeader header;
    header.level = 2;
    header.path = "KEY.BIN";
    header.os_id = c.mode ? lzh::kOsUnix : lzh::kOsMsDos;
    header.unix_time = 1000000000;
    header.unix_mode = c.mode;
    Workspace w;
    w.Write("A.LZH", StoredMember(header, big) + '\0');
    w.MakeDirectory("OUT");
    const mode_t umask_before = ::umask(022);
    RunOptions killed;
    killed.without_unnamed_files = true;
    killed.kill_at_write = 3;
    EXPECT_EQ(w.Lha({"x", "A.LZH", "OUT/"}, killed).status, -1);
    const Strings left = w.Tree("OUT");
    ASSERT_EQ(left.size(), 1u);  // the hidden part, never KEY.BIN
    EXPECT_NE(left[0], "KEY.BIN");
    struct stat st;
    ASSERT_EQ(::lstat((w / ("OUT/" + left[0])).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << left[0];
    RunOptions whole;
    whole.without_unnamed_files = true;
    EXPECT_EQ(w.Lha({"x", "A.LZH", "OUT/"}, whole).status, 0);
    ::umask(umask_before);
    ASSERT_EQ(::lstat((w / "OUT/KEY.BIN").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.expected);
    EXPECT_TRUE(w.Read("OUT/KEY.BIN") == big);
  }
}

// The same hosts, lha ended by a signal it sees (a closed terminal, the
// user's kill) in the middle of a member or of a new archive: the hidden
// part goes with it, a replaced file or the old archive stays as it was.
TEST(Killed, WithoutFilesOfNoNameAnEndingSignalLeavesNoPart) {
  if (!CanRefuseUnnamedFiles()) GTEST_SKIP() << "no such tracer here";
  struct Case {
    Strings command;
    const char* old;  // OUT/BIG.BIN before, or nullptr
  } cases[] = {
      {{"x", "A.LZH", "OUT/"}, nullptr},
      {{"x", "-m", "A.LZH", "OUT/"}, "old contents\n"},
      {{"a", "-z", "OUT/OLD.LZH", "A.LZH"}, nullptr},
  };
  std::string big(1 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  for (int sig : {SIGTERM, SIGHUP}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << sig << " " << c.command[0]);
      Workspace w;
      w.Write("A.LZH", StoredMember("BIG.BIN", big) + '\0');
      w.MakeDirectory("OUT");
      if (c.old) {
        w.Write("OUT/BIG.BIN", c.old);
        SetModifiedTime(w / "OUT/BIG.BIN", 900000000);
      }
      if (c.command[0] == "a") {
        RunOptions in_out;
        in_out.cwd = "OUT";
        w.Write("OUT/S.TXT", "small\n");
        ASSERT_EQ(w.Lha({"a", "OLD.LZH", "S.TXT"}, in_out).status, 0);
      }
      const Strings before = w.Tree("OUT");
      const std::string old_archive = w.Read("OUT/OLD.LZH");
      RunOptions killed;
      killed.without_unnamed_files = true;
      killed.kill_at_write = 2;
      killed.kill_signal = sig;
      EXPECT_EQ(w.Lha(c.command, killed).status, -1);
      EXPECT_EQ(w.Tree("OUT"), before);
      if (c.old) {
        EXPECT_EQ(w.Read("OUT/BIG.BIN"), c.old);
      }
      EXPECT_EQ(w.Read("OUT/OLD.LZH"), old_archive);
    }
  }
}

// A full disk: writes past a size limit fail, as they would on a full one
// (lha runs with the limit's signal as a shell leaves it, and keeps it from
// ending the run).
TEST(FullDisk, TheOldArchiveStaysAndTheFailureIsReported) {
  Workspace w;
  w.Write("IN/SMALL.TXT", "small\n");
  w.Write("IN/BIG.BIN", std::string(300000, 'b'));
  RunOptions in_input;
  in_input.cwd = "IN";
  ASSERT_EQ(
      w.Lha({"a", "-z", "../A.LZH", "SMALL.TXT", "BIG.BIN"}, in_input).status,
      0);
  std::string old = w.Read("A.LZH");
  w.Write("IN/MORE.BIN", std::string(300000, 'm'));
  RunOptions limited = in_input;
  limited.file_size_limit = old.size() + 1000;
  struct Case {
    Strings arguments;
    int status;
  };
  const Case cases[] = {
      {{"a", "-z", "../A.LZH", "MORE.BIN"}, 2},
      {{"m", "-z", "../A.LZH", "MORE.BIN"}, 2},
      {{"u", "-zc", "../A.LZH", "SMALL.TXT", "BIG.BIN", "MORE.BIN"}, 2},
  };
  for (const Case& c : cases) {
    Outcome run = w.Lha(c.arguments, limited);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find("it is left as it was"), std::string::npos)
        << run.output;
    EXPECT_EQ(w.Read("A.LZH"), old);
    EXPECT_TRUE(w.Exists("IN/MORE.BIN"));  // m deleted nothing
    EXPECT_EQ(w.Tree(), (Strings{"A.LZH", "IN/", "IN/BIG.BIN", "IN/MORE.BIN",
                                 "IN/SMALL.TXT"}));
  }
  // Deleting: a limit below even the smaller new archive.
  RunOptions tiny = in_input;
  tiny.file_size_limit = 100;
  Outcome removed = w.Lha({"d", "../A.LZH", "SMALL.TXT"}, tiny);
  EXPECT_EQ(removed.status, 2) << removed.output;
  EXPECT_EQ(w.Read("A.LZH"), old);
  // Extracting: the member that does not fit is not left half written.
  Outcome extracted = w.Lha({"e", "../A.LZH", "OUT/"}, tiny);
  EXPECT_EQ(extracted.status, 1) << extracted.output;
  EXPECT_NE(extracted.output.find("BIG.BIN: cannot be written"),
            std::string::npos)
      << extracted.output;
  EXPECT_EQ(w.Tree("IN/OUT"), (Strings{"SMALL.TXT"}));
}

TEST(Move, NeverDeletesAFileWhoseMemberWasNotWritten) {
  Workspace w;
  const std::string too_long = std::string(236, 'n') + ".TXT";  // not for h0
  w.Write("IN/" + too_long, "too long for a level-0 header\n");
  w.Write("IN/OK.TXT", "fine\n");
  w.Write("IN/NEWER.TXT", "newer in the archive\n");
  w.Write("IN/A/SAME.TXT", "first\n");
  w.Write("IN/B/SAME.TXT", "second, of the same name without x\n");
  RunOptions in_input;
  in_input.cwd = "IN";
  ASSERT_EQ(w.Lha({"a", "../A.LZH", "NEWER.TXT"}, in_input).status, 0);
  SetModifiedTime(w / "IN/NEWER.TXT", 1000000000);  // older than its member
  Outcome run = w.Lha({"m", "-h0", "-r", "../A.LZH", "*.TXT"}, in_input);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("does not fit"), std::string::npos) << run.output;
  EXPECT_EQ(MemberPaths(w / "A.LZH"),
            (Strings{"NEWER.TXT", "OK.TXT", "SAME.TXT"}));
  // Only the files whose members were written in this run are gone.
  EXPECT_EQ(w.Tree("IN"),
            (Strings{"A/", "B/", "B/SAME.TXT", "NEWER.TXT", too_long}));
}

}  // namespace
}  // namespace lha_test
