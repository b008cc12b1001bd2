// Drive mapping, current drive and directories, free space.
#include "platform/msdos/drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/msdos/errors.h"
#include "platform/msdos/free_space.h"
#include "platform/msdos/temp_drive.h"

namespace {

using dos::testing::TempDrive;

std::string HostCwd() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Sets HOME, ZAV_DRIVES and the working directory for a fresh start, and
// puts everything back afterwards.
class FreshStart {
 public:
  FreshStart(const std::string& home, const char* drives,
             const std::string& cwd)
      : cwd_(HostCwd()) {
    Save("HOME", &home_);
    Save("ZAV_DRIVES", &drives_);
    setenv("HOME", home.c_str(), 1);
    if (drives)
      setenv("ZAV_DRIVES", drives, 1);
    else
      unsetenv("ZAV_DRIVES");
    EXPECT_EQ(chdir(cwd.c_str()), 0);
    dos::ResetDrives();
  }
  ~FreshStart() {
    Restore("HOME", home_);
    Restore("ZAV_DRIVES", drives_);
    EXPECT_EQ(chdir(cwd_.c_str()), 0);
    dos::ResetDrives();
  }

 private:
  static void Save(const char* name, std::string* value) {
    const char* now = std::getenv(name);
    *value = now ? std::string(1, '=') + now : "";
  }
  static void Restore(const char* name, const std::string& value) {
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str() + 1, 1);
  }
  std::string cwd_, home_, drives_;
};

TEST(Drives, StartsOnTheDriveHoldingTheWorkingDirectory) {
  TempDrive t;
  t.MakeFolder("home");
  t.MakeFolder("home/My Projects");
  t.MakeFolder("data");
  t.MakeFolder("data/sub");
  std::string drives = "e:=" + t.HostPath("data") + ";D:=;X=ignored";
  {
    // Under home: C:, even though D: (the root) holds it too.
    FreshStart start(t.HostPath("home"), nullptr,
                     t.HostPath("home/My Projects"));
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    char cwd[64];
    EXPECT_EQ(dos::GetCurrentDirectory(0, cwd), 0);
    EXPECT_STREQ(cwd, "MYPROJ~1");
    EXPECT_TRUE(dos::DriveReady(4));  // D:
  }
  {
    FreshStart start(t.HostPath("home"), drives.c_str(),
                     t.HostPath("data/sub"));
    EXPECT_EQ(dos::GetCurrentDrive(), 4);  // E:
    char cwd[64];
    EXPECT_EQ(dos::GetCurrentDirectory(0, cwd), 0);
    EXPECT_STREQ(cwd, "SUB");
    EXPECT_FALSE(dos::DriveReady(4));       // D: unmapped
    EXPECT_EQ(dos::SetCurrentDrive(3), 5);  // letters up to E:
    EXPECT_EQ(dos::GetCurrentDrive(), 4);   // D: not selected
  }
}

TEST(Drives, EachDriveKeepsItsDirectoryAndTheHostFollows) {
  TempDrive t, s('S');
  t.MakeFolder("one");
  s.MakeFolder("two");
  EXPECT_EQ(dos::ChangeDirectory("S:\\TWO"), 0);  // S: is current
  EXPECT_EQ(HostCwd(), s.HostPath("two"));
  EXPECT_EQ(dos::ChangeDirectory("T:\\ONE"), 0);  // another drive's
  EXPECT_EQ(HostCwd(), s.HostPath("two"));
  EXPECT_EQ(dos::GetCurrentDrive(), 'S' - 'A');
  dos::SetCurrentDrive('T' - 'A');
  EXPECT_EQ(HostCwd(), t.HostPath("one"));
  char cwd[64];
  EXPECT_EQ(dos::GetCurrentDirectory('S' - 'A' + 1, cwd), 0);
  EXPECT_STREQ(cwd, "TWO");
  EXPECT_EQ(dos::ChangeDirectory("\\"), 0);
  EXPECT_EQ(dos::GetCurrentDirectory(0, cwd), 0);
  EXPECT_STREQ(cwd, "");
  EXPECT_EQ(dos::ChangeDirectory("T:\\MISSING"), -dos::kPathNotFound);
  EXPECT_EQ(dos::GetCurrentDirectory('Q' - 'A' + 1, cwd), -dos::kInvalidDrive);
}

TEST(Drives, DeepDirectoriesOverflowOnlyTheDosBuffer) {
  TempDrive t;
  std::string path, dos_path = "T:";
  for (int i = 0; i < 9; ++i) {  // 71 bytes
    path += (i ? "/" : "") + std::string("FOLDER") + char('0' + i);
    t.MakeFolder(path);
    dos_path += "\\FOLDER" + std::string(1, char('0' + i));
  }
  ASSERT_EQ(dos::ChangeDirectory(dos_path.c_str()), 0);
  char cwd[64];
  EXPECT_EQ(dos::GetCurrentDirectory(0, cwd), -dos::kPathNotFound);
  std::string long_cwd;
  EXPECT_EQ(dos::GetCurrentDirectory(0, &long_cwd), 0);
  EXPECT_EQ("T:\\" + long_cwd, dos_path);
}

TEST(Drives, DosPathOfHostPaths) {
  TempDrive t;
  t.MakeFolder("Mixed Case");
  std::string dos_path;
  EXPECT_EQ(dos::DosPathOf(t.HostPath("Mixed Case"), &dos_path), 0);
  EXPECT_EQ(dos_path, "T:\\MIXEDC~1");
  EXPECT_EQ(dos::DosPathOf(t.root(), &dos_path), 0);
  EXPECT_EQ(dos_path, "T:\\");
  EXPECT_EQ(dos::DosPathOf(t.HostPath("Mixed Case/../x/./new.txt"), &dos_path),
            0);
  EXPECT_EQ(dos_path, "T:\\X\\NEW.TXT");
}

TEST(FreeSpace, SaturatesWithoutWrapping) {
  struct Case {
    uint64_t block, free, total;
    dos::FreeSpace want;  // sectors per cluster, free, bytes per sector,
                          // total, free bytes in full
  } cases[] = {
      {4096, 1000, 5000, {8, 1000, 512, 5000, 4096000}},
      {4096, 1048575, 1 << 30, {8, 1048575, 512, 1u << 30, 4294963200}},
      {4096, 1048576, 1 << 30, {1, 0xFFFFFFFF, 1, 0xFFFFFFFF, 1ULL << 32}},
      {4096, 1ULL << 40, 1ULL << 41, {1, 0xFFFFFFFF, 1, 0xFFFFFFFF, 1ULL << 52}},
      {1ULL << 40, 1ULL << 40, 1ULL << 40,
       {1, 0xFFFFFFFF, 1, 0xFFFFFFFF, UINT64_MAX}},
      {1024, 3, 7, {2, 3, 512, 7, 3072}},
      {100, 3, 7, {1, 300, 1, 700, 300}},  // not a multiple of 512
      {4096, 0, 10, {8, 0, 512, 10, 0}},
  };
  for (const Case& c : cases) {
    dos::FreeSpace got =
        dos::host::FreeSpaceFromBlocks(c.block, c.free, c.total);
    EXPECT_EQ(got.sectors_per_cluster, c.want.sectors_per_cluster) << c.free;
    EXPECT_EQ(got.free_clusters, c.want.free_clusters) << c.free;
    EXPECT_EQ(got.bytes_per_sector, c.want.bytes_per_sector) << c.free;
    EXPECT_EQ(got.total_clusters, c.want.total_clusters) << c.free;
    EXPECT_EQ(got.free_bytes, c.want.free_bytes) << c.free;
    uint64_t product = uint64_t{got.sectors_per_cluster} * got.free_clusters *
                       got.bytes_per_sector;
    EXPECT_LE(product, 0xFFFFFFFFu);
  }
  TempDrive t;
  dos::FreeSpace space;
  EXPECT_EQ(dos::GetFreeSpace(0, &space), 0);
  EXPECT_GT(space.total_clusters, 0u);
  EXPECT_EQ(dos::GetFreeSpace('Q' - 'A' + 1, &space), -dos::kInvalidDrive);
}

}  // namespace
