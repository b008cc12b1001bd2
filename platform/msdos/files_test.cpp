#include "platform/msdos/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace {

using dos::testing::TempDrive;

std::string ReadAll(int handle) {
  std::string out;
  char buffer[7];  // small, so that reads go in pieces
  long n;
  while ((n = dos::Read(handle, buffer, sizeof buffer)) > 0)
    out.append(buffer, n);
  EXPECT_EQ(n, 0);
  return out;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(Files, CreateWriteSeekRead) {
  TempDrive drive;
  int handle = dos::Create("T:\\NEW.TXT", 0);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(dos::Write(handle, "hello world", 11), 11);
  EXPECT_EQ(dos::Seek(handle, -5, dos::kFromEnd), 6);
  char word[5];
  EXPECT_EQ(dos::Read(handle, word, 5), 5);
  EXPECT_EQ(std::string(word, 5), "world");
  EXPECT_EQ(dos::Seek(handle, 0, dos::kFromStart), 0);
  EXPECT_EQ(ReadAll(handle), "hello world");
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(dos::Close(handle), -dos::kInvalidHandle);
  EXPECT_EQ(drive.ReadFile("NEW.TXT"), "hello world");  // the name as written
}

TEST(Files, HandlesAreTheLowestFree) {
  TempDrive drive;
  drive.MakeFile("a");
  int first = dos::Open("A", dos::kReadOnly);
  int second = dos::Open("A", dos::kReadOnly);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 6);
  dos::Close(first);
  EXPECT_EQ(dos::Open("a", dos::kReadOnly), 5);
  dos::Close(5);
  dos::Close(second);
  EXPECT_EQ(dos::Read(3, nullptr, 0), -dos::kInvalidHandle);
  EXPECT_EQ(dos::Close(99), -dos::kInvalidHandle);
}

TEST(Files, OpenRefusals) {
  TempDrive drive;
  drive.MakeFolder("dir");
  drive.MakeFile("locked", "x");
  chmod(drive.HostPath("locked").c_str(), 0444);
  drive.MakeFifo("pipe");  // must not block
  drive.MakeLink("dangling", "nowhere");
  struct Case {
    const char* path;
    dos::OpenMode mode;
    int result;
  } cases[] = {
      {"T:\\MISSING", dos::kReadOnly, -dos::kFileNotFound},
      {"T:\\NO\\FILE", dos::kReadOnly, -dos::kPathNotFound},
      {"T:\\LOCKED\\FILE", dos::kReadOnly, -dos::kPathNotFound},
      {"T:\\DIR", dos::kReadOnly, -dos::kAccessDenied},
      {"T:\\PIPE", dos::kReadOnly, -dos::kAccessDenied},
      {"T:\\LOCKED", dos::kWriteOnly, -dos::kAccessDenied},
      {"T:\\LOCKED", dos::kReadWrite, -dos::kAccessDenied},
      {"T:\\LOCKED", static_cast<dos::OpenMode>(3), -dos::kInvalidAccessCode},
      {"T:\\DANGLING", dos::kReadOnly, -dos::kFileNotFound},
      {"Q:\\ANY", dos::kReadOnly, -dos::kInvalidDrive},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::Open(c.path, c.mode), c.result) << c.path;
  int handle = dos::Open("T:\\LOCKED", dos::kReadOnly);
  EXPECT_GE(handle, 5);
  EXPECT_EQ(dos::Write(handle, "y", 1), -dos::kAccessDenied);
  dos::Close(handle);
}

TEST(Files, CreateRules) {
  TempDrive drive;
  drive.MakeFile("Exists.txt", "old");
  drive.MakeFile("target", "precious");
  drive.MakeLink("link", "target");
  drive.MakeFolder("dir");
  EXPECT_EQ(dos::CreateNew("EXISTS.TXT", 0), -dos::kFileExists);
  EXPECT_EQ(dos::CreateNew("LINK", 0), -dos::kFileExists);
  EXPECT_EQ(dos::Create("LINK", 0), -dos::kAccessDenied);
  EXPECT_EQ(drive.ReadFile("target"), "precious");
  EXPECT_EQ(dos::Create("DIR", 0), -dos::kAccessDenied);
  EXPECT_EQ(dos::Create("A*.TXT", 0), -dos::kPathNotFound);
  EXPECT_EQ(dos::Create("T:\\", 0), -dos::kAccessDenied);

  // Create truncates an existing file under its own host name.
  int handle = dos::Create("exists.TXT", 0);
  ASSERT_GE(handle, 5);
  dos::Close(handle);
  EXPECT_EQ(drive.ReadFile("Exists.txt"), "");
  EXPECT_FALSE(drive.Exists("exists.TXT"));

  // 01h: read-only once closed, writable while open.
  handle = dos::CreateNew("RO.DAT", dos::kAttrReadOnly);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(dos::Write(handle, "data", 4), 4);
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(ModeOf(drive.HostPath("RO.DAT")) & 0222, 0u);
  EXPECT_EQ(dos::Create("RO.DAT", 0), -dos::kAccessDenied);
  EXPECT_EQ(drive.ReadFile("RO.DAT"), "data");
}

TEST(Files, JapaneseNameBecomesUtf8OnTheHost) {
  TempDrive drive;
  int handle = dos::Create("日記.TXT"_sj, 0);
  ASSERT_GE(handle, 5);
  dos::Close(handle);
  EXPECT_TRUE(drive.Exists("日記.TXT"));
  handle = dos::Open("日記.txt"_sj, dos::kReadOnly);
  EXPECT_GE(handle, 5);
  dos::Close(handle);
}

TEST(Files, SeekBeforeStartLeavesThePosition) {
  TempDrive drive;
  drive.MakeFile("f", "0123456789");
  int handle = dos::Open("F", dos::kReadOnly);
  EXPECT_EQ(dos::Seek(handle, 4, dos::kFromStart), 4);
  EXPECT_EQ(dos::Seek(handle, -5, dos::kFromCurrent), -dos::kSeekError);
  EXPECT_EQ(dos::Seek(handle, -11, dos::kFromEnd), -dos::kSeekError);
  EXPECT_EQ(dos::Seek(handle, INT64_MAX, dos::kFromCurrent), -dos::kSeekError);
  EXPECT_EQ(dos::Seek(handle, 0, dos::kFromCurrent), 4);
  EXPECT_EQ(dos::Seek(handle, 20, dos::kFromStart), 20);  // past the end
  char c;
  EXPECT_EQ(dos::Read(handle, &c, 1), 0);
  EXPECT_EQ(dos::Seek(handle, 0, static_cast<dos::SeekOrigin>(3)),
            -dos::kInvalidFunction);
  dos::Close(handle);
}

TEST(Files, WriteOfNothingCutsTheFile) {
  TempDrive drive;
  drive.MakeFile("f", "0123456789");
  int handle = dos::Open("F", dos::kReadWrite);
  dos::Seek(handle, 3, dos::kFromStart);
  EXPECT_EQ(dos::Write(handle, "", 0), 0);
  dos::Close(handle);
  EXPECT_EQ(drive.ReadFile("f"), "012");
  handle = dos::Open("F", dos::kReadOnly);
  EXPECT_EQ(dos::Write(handle, "", 0), -dos::kAccessDenied);
  dos::Close(handle);
}

TEST(Files, FileTimeIsLocalDosTime) {
  setenv("TZ", "JST-9", 1);
  TempDrive drive;
  drive.MakeFile("f");
  int handle = dos::Open("F", dos::kReadWrite);
  // 2023-04-05 06:07:08 local.
  uint16_t time = (6 << 11) | (7 << 5) | 4, date = (43 << 9) | (4 << 5) | 5;
  EXPECT_EQ(dos::SetFileTime(handle, time, date), 0);
  uint16_t got_time = 0, got_date = 0;
  EXPECT_EQ(dos::GetFileTime(handle, &got_time, &got_date), 0);
  EXPECT_EQ(got_time, time);
  EXPECT_EQ(got_date, date);
  dos::Close(handle);
  struct stat st;
  stat(drive.HostPath("f").c_str(), &st);
  EXPECT_EQ(st.st_mtime, 1680642428);  // 2023-04-04 21:07:08 UTC

  // Before 1980: 1980-01-01 00:00:00.
  struct timespec old[2] = {{0, UTIME_OMIT}, {86400 * 365, 0}};
  utimensat(AT_FDCWD, drive.HostPath("f").c_str(), old, 0);
  handle = dos::Open("F", dos::kReadOnly);
  dos::GetFileTime(handle, &got_time, &got_date);
  EXPECT_EQ(got_time, 0);
  EXPECT_EQ(got_date, (1 << 5) | 1);
  dos::Close(handle);
}

// In a child limited to 10 bytes of file size: a write answers the bytes
// that fit, and the next one 0, as MS-DOS does on a full disk.
// What an archiver restores: the time to the second in any year, the
// permission bits within the umask (never set-user-id), on a new file at
// once and on a replacement at its commit, instead of the old file's.
TEST(Files, ExactTimeAndPermissions) {
  TempDrive drive;
  mode_t mask = umask(0);
  umask(mask);
  int handle = dos::CreateNew("NEW", 0);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(dos::SetFilePermissions(handle, 04755), 0);
  EXPECT_EQ(dos::SetFileUnixTime(handle, 299999999), 0);  // 1979, odd
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(ModeOf(drive.HostPath("NEW")), 0755u & ~mask);
  struct stat st;
  ASSERT_EQ(stat(drive.HostPath("NEW").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 299999999);

  drive.MakeFile("old", "old");
  chmod(drive.HostPath("old").c_str(), 0644);
  handle = dos::BeginReplace("OLD");
  ASSERT_GE(handle, 5);
  EXPECT_EQ(dos::SetFilePermissions(handle, 0600), 0);
  EXPECT_EQ(ModeOf(drive.HostPath("old")), 0644u);  // until the commit
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  EXPECT_EQ(ModeOf(drive.HostPath("old")), 0600u & ~mask);
  EXPECT_EQ(dos::SetFilePermissions(handle, 0600), -dos::kInvalidHandle);
}

TEST(Files, FullDiskWritesFewerBytes) {
  TempDrive drive;
  pid_t child = fork();
  if (child == 0) {
    // The services themselves keep the size limit from ending the program.
    struct rlimit limit = {10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    int handle = dos::Create("T:\\FULL", 0);
    bool ok = dos::Write(handle, "0123456789abcdef", 16) == 10 &&
              dos::Write(handle, "x", 1) == 0;
    _exit(ok ? 0 : 1);
  }
  int status;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(drive.ReadFile("FULL"), "0123456789");
}

}  // namespace
