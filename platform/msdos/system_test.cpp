#include "platform/msdos/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/processor_count.h"
#include "platform/msdos/temp_drive.h"
#include "platform/msdos/work_directory.h"
#include "platform/sjis.h"

namespace {

using dos::testing::TempDrive;

TEST(System, ProgramPathNamesThisProgram) {
  std::string dos_path = dos::ProgramPath();
  ASSERT_FALSE(dos_path.empty());
  EXPECT_EQ(dos_path[1], ':');
  std::string host;
  ASSERT_EQ(dos::HostPath(dos_path.c_str(), &host), 0);
  char real[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", real, sizeof real);
  ASSERT_GT(n, 0);
  char resolved[PATH_MAX];
  ASSERT_NE(realpath(host.c_str(), resolved), nullptr);
  EXPECT_EQ(std::string(resolved), std::string(real, n));
}

TEST(System, EnvironmentIsShiftJisInside) {
  dos::SetEnvironment("ZAV_TEST_VALUE", "日本語 text"_sj);
  EXPECT_STREQ(std::getenv("ZAV_TEST_VALUE"), "日本語 text");
  EXPECT_EQ(dos::GetEnvironment("ZAV_TEST_VALUE"),
            std::string("日本語 text"_sj));
  dos::SetEnvironment("ZAV_TEST_VALUE", nullptr);
  EXPECT_EQ(std::getenv("ZAV_TEST_VALUE"), nullptr);
  EXPECT_FALSE(dos::GetEnvironment("ZAV_TEST_VALUE").has_value());
}

TEST(System, TimeZoneFromTheEnvironment) {
  dos::SetEnvironment("TZ", "JST-9");
  std::tm tm = dos::LocalTime(0);
  EXPECT_EQ(tm.tm_year, 70);
  EXPECT_EQ(tm.tm_hour, 9);
  dos::SetEnvironment("TZ", "UTC0");
  EXPECT_EQ(dos::LocalTime(0).tm_hour, 0);
  dos::Date date = dos::GetDate();
  EXPECT_GE(date.year, 2024);
  EXPECT_LE(date.weekday, 6);
  EXPECT_LT(dos::GetTime().hundredths, 100);
}

// Stamps are local time in two-second steps, clamped to what the DOS
// words can hold, and lead back to the moment they name.
TEST(System, DosStampsOfMoments) {
  dos::SetEnvironment("TZ", "JST-9");
  constexpr uint32_t kFirst = (1 << 21) | (1 << 16);  // 1980-01-01 00:00:00
  constexpr uint32_t kLast =
      (127u << 25) | (12 << 21) | (31 << 16) | (23 << 11) | (59 << 5) | 29;
  struct Case {
    int64_t seconds;
    uint32_t stamp;
    int64_t back;  // the moment the stamp names
  };
  const Case cases[] = {
      // 2023-04-05 06:07:08 and :09 in Japan.
      {1680642428,
       (43u << 25) | (4 << 21) | (5 << 16) | (6 << 11) | (7 << 5) | 4,
       1680642428},
      {1680642429,
       (43u << 25) | (4 << 21) | (5 << 16) | (6 << 11) | (7 << 5) | 4,
       1680642428},
      {315500400, kFirst, 315500400},
      {0, kFirst, 315500400},
      {-86400, kFirst, 315500400},
      {4354786798, kLast, 4354786798},
      {4354786800, kLast, 4354786798},
  };
  for (const Case& c : cases) {
    uint32_t stamp = dos::DosStampOf(c.seconds);
    EXPECT_EQ(stamp, c.stamp) << c.seconds;
    EXPECT_EQ(dos::SecondsOfDosStamp(static_cast<uint16_t>(stamp),
                                     static_cast<uint16_t>(stamp >> 16)),
              c.back)
        << c.seconds;
  }
  EXPECT_LT(dos::DosStampOf(1680642428), dos::DosStampOf(1704402428));
  // Month 13 of 2023 is January 2024.
  EXPECT_EQ(dos::SecondsOfDosStamp((6 << 11) | (7 << 5) | 4,
                                   (43 << 9) | (13 << 5) | 5),
            1704402428);

  // Summer time where the zone has it: 2023-07-01 12:00 in Berlin.
  dos::SetEnvironment("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  uint32_t summer = dos::DosStampOf(1688205600);
  EXPECT_EQ(summer, (43u << 25) | (7 << 21) | (1 << 16) | (12 << 11));
  EXPECT_EQ(dos::SecondsOfDosStamp(static_cast<uint16_t>(summer),
                                   static_cast<uint16_t>(summer >> 16)),
            1688205600);
  // 02:30 of the day summer time starts does not occur (03:30 is meant);
  // of the day it ends it occurs twice (the second, in winter time).
  EXPECT_EQ(dos::SecondsOfDosStamp(2 << 11 | 30 << 5, 43 << 9 | 3 << 5 | 26),
            1679794200);
  EXPECT_EQ(dos::SecondsOfDosStamp(2 << 11 | 30 << 5, 43 << 9 | 10 << 5 | 29),
            1698543000);
  dos::SetEnvironment("TZ", "UTC0");
}

// The cgroup files as cgroup v2 and v1 lay them out, in a folder of the
// test's own: the least quota on the way up counts, rounded up.
TEST(System, ProcessorsOfACpuQuota) {
  TempDrive t;
  struct Case {
    std::vector<std::pair<const char*, const char*>> files;
    const char* membership;
    std::optional<int> processors;
  };
  const Case cases[] = {
      {{{"a/b/cpu.max", "150000 100000\n"}}, "0::/a/b\n", 2},
      {{{"a/b/cpu.max", "max 100000\n"}, {"a/cpu.max", "50000 100000\n"}},
       "0::/a/b\n", 1},
      {{{"cpu.max", "400000 100000\n"}}, "0::/\n", 4},
      {{{"a/cpu.max", "max 100000\n"}}, "0::/a\n", std::nullopt},
      {{}, "0::/a\n", std::nullopt},
      {{{"cpu,cpuacct/x/cpu.cfs_quota_us", "250000\n"},
        {"cpu,cpuacct/x/cpu.cfs_period_us", "100000\n"}},
       "5:memory:/x\n4:cpu,cpuacct:/x\n", 3},
      {{{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
       "3:cpu:/\n", std::nullopt},
      {{{"a/cpu.max", "garbage\n"}}, "0::/a\n", std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string root = t.HostPath("case" + std::to_string(i));
    t.MakeFolder("case" + std::to_string(i));
    for (const auto& [path, text] : cases[i].files) {
      std::string file = "case" + std::to_string(i) + "/" + path;
      t.MakeFolder(file.substr(0, file.rfind('/')));
      t.MakeFile(file, text);
    }
    EXPECT_EQ(dos::host::QuotaProcessors(root, cases[i].membership),
              cases[i].processors)
        << i;
  }
}

TEST(System, PrivateWorkFolder) {
  TempDrive t;
  std::string uid = std::to_string(geteuid());
  std::string folder = dos::host::PrivateFolderIn(t.root());
  EXPECT_EQ(folder, t.HostPath("zav-" + uid));
  struct stat st;
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(dos::host::PrivateFolderIn(t.root()), folder);  // used again

  // A link or a folder others may enter is not taken.
  TempDrive other('S');
  other.MakeFolder("elsewhere");
  other.MakeLink("zav-" + uid, other.HostPath("elsewhere"));
  std::string fresh = dos::host::PrivateFolderIn(other.root());
  EXPECT_EQ(fresh.rfind(other.HostPath("zav-" + uid + "-"), 0), 0u) << fresh;
  ASSERT_EQ(lstat(fresh.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  // The next runs take the same folder instead of making one each; one
  // that others may enter, or a link of that form, is not taken.
  other.MakeFolder("zav-" + uid + "-open00");
  chmod(other.HostPath("zav-" + uid + "-open00").c_str(), 0755);
  other.MakeLink("zav-" + uid + "-0link0", other.HostPath("elsewhere"));
  for (int run = 0; run < 3; ++run)
    EXPECT_EQ(dos::host::PrivateFolderIn(other.root()), fresh);
  int folders = 0;
  for (const auto& entry : std::filesystem::directory_iterator(other.root()))
    folders += entry.path().filename().string().starts_with("zav-") ? 1 : 0;
  EXPECT_EQ(folders, 4);  // the link, the open one, ours and the squatter
  chmod(t.HostPath("zav-" + uid).c_str(), 0755);
  EXPECT_NE(dos::host::PrivateFolderIn(t.root()), folder);
}

TEST(System, DefaultWorkDirectoryIsADosPath) {
  TempDrive t;
  setenv("TMPDIR", t.root().c_str(), 1);
  std::string work = dos::DefaultWorkDirectory();
  unsetenv("TMPDIR");
  ASSERT_FALSE(work.empty());
  EXPECT_EQ(work.back(), '\\');
  std::string host;
  ASSERT_EQ(dos::HostPath(work.c_str(), &host), 0);
  EXPECT_EQ(host, t.HostPath("zav-" + std::to_string(geteuid())));
}

}  // namespace
