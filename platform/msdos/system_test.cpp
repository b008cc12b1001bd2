#include "platform/msdos/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/msdos/drives.h"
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
