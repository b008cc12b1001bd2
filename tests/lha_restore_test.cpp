// What extraction restores from the member headers besides the contents:
// the stored times, to the second, as `lha v` shows them and as lhasa and
// bsdtar restore them; the stored permissions, within the umask. And what
// packing stores for it: files packed by us come back as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <map>
#include <optional>

#include "tests/lha_archive.h"
#include "tests/lha_run.h"
#include "tests/support/shared_files.h"

namespace lha_test {
namespace {

constexpr int64_t kJst = 9 * 3600;  // the zone the runs have (lha_run.h)

// "2010-01-01 09:00:00": a moment as the runs' local time shows it.
std::string LocalText(int64_t seconds) {
  time_t shifted = static_cast<time_t>(seconds + kJst);
  std::tm tm{};
  gmtime_r(&shifted, &tm);
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// DOS date and time words of a local (JST) moment, date << 16 | time.
uint32_t DosWords(int year, int month, int day, int hour, int minute,
                  int second) {
  return static_cast<uint32_t>((year - 1980) << 25 | month << 21 | day << 16 |
                               hour << 11 | minute << 5 | second / 2);
}

// The date and time `lha v` prints for each member, by its path.
std::map<std::string, std::string> ListedTimes(const Workspace& w,
                                               const std::string& archive) {
  Outcome listed = w.Lha({"v", archive});
  EXPECT_EQ(listed.status, 0) << listed.output;
  std::map<std::string, std::string> times;
  size_t start = 0;
  while (start < listed.output.size()) {
    size_t end = listed.output.find('\n', start);
    std::string line = listed.output.substr(start, end - start);
    start = end + 1;
    // "  ORIGINAL PACKED RATIO DATE TIME ATTR METHOD CRC LV OS NAME"
    if (line.size() < 75 || line.rfind("  -", 0) == 0 ||
        line.find('%') == std::string::npos || line[35] != '-') {
      continue;
    }
    std::string name = line.substr(74);
    if (!name.empty() && name.back() == '/') name.pop_back();
    times[name] = line.substr(31, 19);
  }
  return times;
}

struct Member {
  const char* path;
  int level;
  uint8_t os_id;
  std::optional<uint32_t> dos_time;
  std::optional<uint32_t> unix_time;  // level 0: LHa for UNIX's fields
  int64_t expected;                   // the mtime the file must get
};

// Members of every level with and without a Unix time: odd seconds and
// times before 1980, which DOS words cannot hold, and DOS words that
// disagree with the Unix time (an archiver in another zone), which then
// give way to it. Directories come before and after their contents.
const Member kMembers[] = {
    {"L0DOS.TXT", 0, lzh::kOsMsDos, DosWords(2002, 1, 1, 8, 0, 0), std::nullopt,
     1009839600},
    {"l0unix.txt", 0, lzh::kOsUnix, DosWords(1980, 1, 1, 0, 0, 0), 299999999,
     299999999},
    {"L1DOS.TXT", 1, lzh::kOsMsDos, DosWords(1999, 12, 31, 23, 59, 58),
     std::nullopt, 946652398},
    {"l1odd.txt", 1, lzh::kOsUnix, DosWords(2009, 2, 14, 2, 31, 30), 1234567891,
     1234567891},
    {"l1old.txt", 1, lzh::kOsUnix, DosWords(1980, 1, 1, 0, 0, 0), 86401, 86401},
    {"l2odd.txt", 2, lzh::kOsUnix, std::nullopt, 1500000001, 1500000001},
    {"l2old.txt", 2, lzh::kOsMsDos, std::nullopt, 100000001, 100000001},
    {"early", 1, lzh::kOsUnix, DosWords(2001, 9, 9, 10, 46, 40), 1000000001,
     1000000001},
    {"early/inside.txt", 2, lzh::kOsUnix, std::nullopt, 1600000000, 1600000000},
    {"late/inside.txt", 1, lzh::kOsUnix, DosWords(2017, 7, 14, 11, 40, 0),
     1500000000, 1500000000},
    {"late", 2, lzh::kOsUnix, std::nullopt, 1300000003, 1300000003},
};

bool IsDirectory(const Member& member) {
  return std::string_view(member.path).find('.') == std::string_view::npos;
}

// A member of the test archives, its times and mode already in `header`:
// a directory, or a file that holds "contents\n".
std::string TestMember(lzh::MemberHeader header, const char* path, int level,
                       uint8_t os_id, bool directory) {
  header.level = static_cast<uint8_t>(level);
  header.path = path;
  header.os_id = os_id;
  if (directory) {
    std::copy_n("-lhd-", 6, header.method_id);
    header.attribute = 0x10;
  }
  return StoredMember(header, directory ? "" : "contents\n");
}

std::string Archive() {
  std::string archive;
  for (const Member& member : kMembers) {
    lzh::MemberHeader header;
    header.dos_time = member.dos_time;
    header.unix_time = member.unix_time;
    if (member.level == 0 && member.unix_time) header.unix_mode = 0100644;
    archive += TestMember(header, member.path, member.level, member.os_id,
                          IsDirectory(member));
  }
  return archive + '\0';
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(c));
  return text;
}

// The mtimes of what a tool extracted into `folder`, by member path (in
// lower case for the peers, which lower-case the upper-case names of
// MS-DOS archives or not).
std::map<std::string, int64_t> Extracted(const Workspace& w,
                                         const std::string& folder,
                                         bool lower = false) {
  std::map<std::string, int64_t> times;
  for (std::string entry : w.Tree(folder)) {
    int64_t time = ModifiedTime(w / (folder + "/" + entry));
    if (entry.back() == '/') entry.pop_back();
    times[lower ? Lower(entry) : entry] = time;
  }
  return times;
}

TEST(Restore, TimesAsStored) {
  Workspace w;
  w.Write("T.LZH", Archive());
  Outcome ours = w.Lha({"x", "T.LZH", "OUT/"});
  ASSERT_EQ(ours.status, 0) << ours.output;
  w.MakeDirectory("LHASA");
  w.MakeDirectory("BSDTAR");
  RunOptions in_lhasa, in_bsdtar;
  in_lhasa.cwd = "LHASA";
  in_bsdtar.cwd = "BSDTAR";
  ASSERT_EQ(w.Run({"lhasa", "xf", "../T.LZH"}, in_lhasa).status, 0);
  ASSERT_EQ(w.Run({"bsdtar", "-xf", "../T.LZH"}, in_bsdtar).status, 0);

  std::map<std::string, int64_t> got = Extracted(w, "OUT");
  std::map<std::string, int64_t> lhasa = Extracted(w, "LHASA", true);
  std::map<std::string, int64_t> bsdtar = Extracted(w, "BSDTAR", true);
  std::map<std::string, std::string> listed = ListedTimes(w, "T.LZH");
  size_t peers_agree = 0;
  for (const Member& member : kMembers) {
    SCOPED_TRACE(member.path);
    ASSERT_TRUE(got.count(member.path));
    EXPECT_EQ(got[member.path], member.expected)
        << LocalText(got[member.path]) << " instead of "
        << LocalText(member.expected);
    EXPECT_EQ(listed[member.path], LocalText(member.expected));
    std::string peer_name = Lower(member.path);
    if (lhasa.count(peer_name) && bsdtar.count(peer_name) &&
        lhasa[peer_name] == bsdtar[peer_name]) {
      EXPECT_EQ(got[member.path], lhasa[peer_name]);
      ++peers_agree;
    }
  }
  // The peers restore all but one of these the same way (lhasa leaves a
  // directory after its contents undated); the comparison must not pass
  // for want of cases.
  EXPECT_GE(peers_agree, 10u);
}

// The mode bits of an entry, links not followed.
mode_t ModeOf(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// The umask the runs inherit, for as long as a test needs one of its own.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// Real archives: OS-9/68k LHa packed in a zone six hours behind UTC, so its
// DOS words say midnight where its Unix time (54h in level 1, its own
// fields in level 0) says six in the morning UTC, and stored OS-9
// attributes; LHa for UNIX's level-0 fields and a read-only file;
// directories dated in 2012, one without write permission, holding a file
// from 2010.
TEST(Restore, WhatRealArchivesHold) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  Umask umask(022);
  const fs::path fixtures = fs::path(ZAV_SHARED_DIR) / "fixtures/lzh";
  struct Case {
    const char* archive;
    const char* path;
    int64_t time;
    mode_t mode;
  };
  const Case cases[] = {
      {"lha_osk_201/h0_lh5.lzh", "gpl-2", 1262325600, 0711},
      {"lha_osk_201/h1_lh5.lzh", "gpl-2", 1262325600, 0711},
      {"lha_osk_201/h2_lh5.lzh", "gpl-2", 1262325600, 0711},
      {"lha_unix114i/h0_lh5.lzh", "gpl-2", 1262304000, 0444},
      {"lha_unix114i/h1_subdir.lzh", "subdir", 1335295879, 0700},
      {"lha_unix114i/h1_subdir.lzh", "subdir/subdir2", 1335295879, 0555},
      {"lha_unix114i/h1_subdir.lzh", "subdir/subdir2/hello.txt", 1262304000,
       0644},
      {"lha_unix114i/h2_subdir.lzh", "subdir/subdir2", 1335295879, 0555},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.archive) + " " + c.path);
    Workspace w;
    Outcome run = w.Lha({"x", (fixtures / c.archive).string(), "OUT/"});
    ASSERT_EQ(run.status, 0) << run.output;
    fs::path file = w / ("OUT/" + std::string(c.path));
    EXPECT_EQ(ModifiedTime(file), c.time);
    EXPECT_EQ(ModeOf(file), c.mode);
    EXPECT_EQ(ListedTimes(w, (fixtures / c.archive).string())[c.path],
              LocalText(c.time));
  }
}

TEST(Restore, PermissionsWithinTheUmask) {
  Umask umask(022);
  struct Case {
    const char* path;
    int level;
    uint8_t os_id;
    std::optional<uint16_t> mode;
    mode_t expected;
  };
  const Case cases[] = {
      {"script.sh", 1, lzh::kOsUnix, 0100755, 0755},
      {"secret.txt", 2, lzh::kOsUnix, 0100600, 0600},
      {"setuid", 2, lzh::kOsUnix, 0104755, 0755},
      {"sticky.txt", 1, lzh::kOsUnix, 0103777, 0755},  // the umask's 022
      {"l0mode.txt", 0, lzh::kOsUnix, 0100750, 0750},
      {"os9.txt", 2, lzh::kOsOs9_68k, 047, 0711},  // owner rwx, public x
      {"plain.txt", 2, lzh::kOsMsDos, std::nullopt, 0644},
      // Filled before it loses its write permission.
      {"locked", 2, lzh::kOsUnix, 040555, 0555},
      {"locked/in.txt", 1, lzh::kOsUnix, 0100640, 0640},
      {"private", 1, lzh::kOsUnix, 040700, 0700},
  };
  std::string archive;
  for (const Case& c : cases) {
    lzh::MemberHeader header;
    header.unix_mode = c.mode;
    if (c.level == 2) {
      header.unix_time = 1262304000;
    } else {
      header.dos_time = DosWords(2010, 1, 1, 9, 0, 0);
    }
    archive += TestMember(header, c.path, c.level, c.os_id,
                          c.mode && (*c.mode & 0170000) == 040000);
  }
  Workspace w;
  w.Write("P.LZH", archive + '\0');
  Outcome run = w.Lha({"x", "P.LZH", "OUT/"});
  ASSERT_EQ(run.status, 0) << run.output;
  for (const Case& c : cases) {
    EXPECT_EQ(ModeOf(w / ("OUT/" + std::string(c.path))), c.expected) << c.path;
  }
  EXPECT_EQ(w.Read("OUT/locked/in.txt"), "contents\n");

  // A file replaced gets the member's permissions, not the old file's.
  ::chmod((w / "OUT/secret.txt").c_str(), 0644);
  run = w.Lha({"x", "-c", "P.LZH", "OUT/", "secret.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ModeOf(w / "OUT/secret.txt"), 0600u);
}

// Packed by us and extracted again, by us and by the peers that restore
// what headers hold: levels 1 and 2 keep the mtime to the second and in
// any year, and the permission bits (not set-user-id); level 0 has only
// the DOS words (even seconds, 1980 at the earliest) and no mode. Without
// the a switch the read-only attribute is not kept, with it it is.
TEST(Restore, WhatWePackComesBackAsItWas) {
  Umask umask(022);
  constexpr int64_t k1980 = 315532800 - kJst;  // 1980-01-01 00:00 JST
  struct File {
    const char* name;
    bool folder;  // an empty directory
    int64_t time;
    mode_t mode;
    mode_t plain;     // as it comes back without the a switch
    mode_t with_a;    // as it comes back when packed with a
    int64_t level_0;  // the time level 0 gives it
  };
  const File files[] = {
      {"odd.txt", false, 1589623201, 0644, 0644, 0644, 1589623200},
      {"old.txt", false, 170856000, 0644, 0644, 0644, k1980},  // 1975
      {"run.sh", false, 1262304000, 0755, 0755, 0755, 1262304000},
      {"secret.txt", false, 1262304003, 0600, 0600, 0600, 1262304002},
      {"setuid", false, 1262304000, 04755, 0755, 0755, 1262304000},
      {"readonly.txt", false, 1262304000, 0444, 0644, 0444, 1262304000},
      {"empty", true, 1262304001, 0750, 0750, 0750, 0},
      // A directory has no read-only attribute, even with a.
      {"locked", true, 1262304005, 0555, 0755, 0755, 0},
  };
  for (int level = 0; level <= 2; ++level) {
    for (bool attributes : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(level) +
                   (attributes ? " with a" : ""));
      Workspace w;
      for (const File& file : files) {
        fs::path path = w / ("IN/" + std::string(file.name));
        file.folder ? w.MakeDirectory(std::string("IN/") + file.name)
                        : w.Write(std::string("IN/") + file.name, file.name);
        ::chmod(path.c_str(), file.mode);
        SetModifiedTime(path, file.time);
      }
      RunOptions in_input;
      in_input.cwd = "IN";
      std::string switches = "-r2x1h" + std::to_string(level);
      if (attributes) switches += "a";
      Outcome packed = w.Lha({"a", switches, "../P.LZH", "*.*"}, in_input);
      ASSERT_EQ(packed.status, 0) << packed.output;

      // What the headers hold.
      std::map<std::string, lzh::MemberHeader> members;
      for (const lzh::MemberHeader& member : Members(w / "P.LZH")) {
        members[member.path] = member;
      }
      ASSERT_EQ(members.size(), level == 0 ? 6u : 8u);
      for (const File& file : files) {
        if (!members.count(file.name)) continue;
        SCOPED_TRACE(file.name);
        const lzh::MemberHeader& member = members[file.name];
        mode_t bits = attributes ? file.with_a : file.plain;
        if (level == 0) {
          EXPECT_FALSE(member.unix_time);
          EXPECT_FALSE(member.unix_mode);
          continue;
        }
        EXPECT_EQ(member.unix_time, file.time);
        EXPECT_EQ(member.dos_time.has_value(), level == 1);
        EXPECT_EQ(member.unix_mode,
                  (file.folder ? 040000 : 0100000) | (bits & 0777));
        EXPECT_FALSE(member.unix_uid);
      }

      w.MakeDirectory("LHASA");
      w.MakeDirectory("BSDTAR");
      RunOptions in_lhasa, in_bsdtar;
      in_lhasa.cwd = "LHASA";
      in_bsdtar.cwd = "BSDTAR";
      ASSERT_EQ(w.Lha({"x", "P.LZH", "OUT/"}).status, 0);
      ASSERT_EQ(w.Lha({"x", "-a", "P.LZH", "OUT_A/"}).status, 0);
      ASSERT_EQ(w.Run({"lhasa", "xf", "../P.LZH"}, in_lhasa).status, 0);
      ASSERT_EQ(w.Run({"bsdtar", "-xf", "../P.LZH"}, in_bsdtar).status, 0);
      for (const File& file : files) {
        if (!members.count(file.name)) continue;
        SCOPED_TRACE(file.name);
        const std::string name = file.name;
        int64_t time = level == 0 ? file.level_0 : file.time;
        EXPECT_EQ(ModifiedTime(w / ("OUT/" + name)), time);
        EXPECT_EQ(ModifiedTime(w / ("LHASA/" + name)), time);
        EXPECT_EQ(ModifiedTime(w / ("BSDTAR/" + name)), time);
        if (level == 0) {
          EXPECT_EQ(ModeOf(w / ("OUT/" + name)), 0644u);
          continue;
        }
        mode_t bits = attributes ? file.with_a : file.plain;
        // Extracted by us without a: the read-only attribute stays behind.
        EXPECT_EQ(ModeOf(w / ("OUT/" + name)), file.plain);
        EXPECT_EQ(ModeOf(w / ("OUT_A/" + name)), bits);
        EXPECT_EQ(ModeOf(w / ("LHASA/" + name)), bits);
        EXPECT_EQ(ModeOf(w / ("BSDTAR/" + name)), bits);
      }
    }
  }
}

}  // namespace
}  // namespace lha_test
