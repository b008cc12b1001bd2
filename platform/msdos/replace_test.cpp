// Whole-file replacement through a temporary file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"

namespace {

using dos::testing::TempDrive;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Runs `body` in a child process and answers its exit status or signal.
template <typename Body>
int InChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(Replace, CommitKeepsTheModeAndLeavesNothingBehind) {
  TempDrive t;
  t.MakeFile("prog", "old contents");
  chmod(t.HostPath("prog").c_str(), 0751);
  int handle = dos::BeginReplace("T:\\PROG");
  ASSERT_GE(handle, 5);
  EXPECT_EQ(t.ReadFile("prog"), "old contents");  // untouched meanwhile
  EXPECT_EQ(dos::Write(handle, "new", 3), 3);
  EXPECT_EQ(dos::Seek(handle, 0, dos::kFromStart), 0);
  char check[3];
  EXPECT_EQ(dos::Read(handle, check, 3), 3);
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  EXPECT_EQ(t.ReadFile("prog"), "new");
  EXPECT_EQ(ModeOf(t.HostPath("prog")), 0751u);
  EXPECT_EQ(Entries(t.root()), std::vector<std::string>{"prog"});
  EXPECT_EQ(dos::CommitReplace(handle), -dos::kInvalidHandle);
}

TEST(Replace, AbortOrCloseKeepsTheOldFile) {
  TempDrive t;
  t.MakeFile("archive.lzh", "old");
  int handle = dos::BeginReplace("T:\\ARCHIVE.LZH");
  dos::Write(handle, "half", 4);
  dos::AbortReplace(handle);
  handle = dos::BeginReplace("T:\\ARCHIVE.LZH");
  dos::Write(handle, "half", 4);
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(t.ReadFile("archive.lzh"), "old");
  EXPECT_EQ(Entries(t.root()), std::vector<std::string>{"archive.lzh"});
}

TEST(Replace, ANewFileNeverReplacesOneThatAppeared) {
  TempDrive t;
  int handle = dos::BeginReplace("T:\\NEW.LZH");
  ASSERT_GE(handle, 5);
  EXPECT_EQ(dos::Write(handle, "archive", 7), 7);
  EXPECT_FALSE(t.Exists("NEW.LZH"));  // nothing under the name until done
  EXPECT_EQ(dos::CommitNew(handle), 0);
  EXPECT_EQ(t.ReadFile("NEW.LZH"), "archive");
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(t.HostPath("NEW.LZH")), 0666u & ~mask);

  // Someone makes a file (or a link) of the name meanwhile: it stays.
  for (bool link : {false, true}) {
    handle = dos::BeginReplace("T:\\LATE.LZH");
    dos::Write(handle, "mine", 4);
    if (link)
      t.MakeLink("LATE.LZH", "elsewhere");
    else
      t.MakeFile("LATE.LZH", "theirs");
    EXPECT_EQ(dos::CommitNew(handle), -dos::kFileExists);
    if (!link) {
      EXPECT_EQ(t.ReadFile("LATE.LZH"), "theirs");
    }
    EXPECT_EQ(Entries(t.root()).size(), 2u);  // no temporary file left
    std::remove(t.HostPath("LATE.LZH").c_str());
  }
}

// A replacement begun for a name nothing held: what took the name
// meanwhile is replaced as a whole (a file keeps its mode), a link with
// it, never written through.
TEST(Replace, ANameTakenMeanwhileIsReplaced) {
  TempDrive t;
  t.MakeFile("target", "elsewhere");
  for (bool link : {false, true}) {
    int handle = dos::BeginReplace("T:\\LATE.DAT");
    ASSERT_GE(handle, 5);
    EXPECT_EQ(dos::Write(handle, "mine", 4), 4);
    if (link) {
      t.MakeLink("LATE.DAT", "target");
    } else {
      t.MakeFile("LATE.DAT", "theirs");
      chmod(t.HostPath("LATE.DAT").c_str(), 0640);
    }
    EXPECT_EQ(dos::CommitReplace(handle), 0);
    struct stat st;
    ASSERT_EQ(lstat(t.HostPath("LATE.DAT").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    if (!link) {
      EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(t.ReadFile("LATE.DAT"), "mine");
    EXPECT_EQ(t.ReadFile("target"), "elsewhere");
    EXPECT_EQ(Entries(t.root()).size(), 2u);  // no temporary file left
    std::remove(t.HostPath("LATE.DAT").c_str());
  }
}

TEST(Replace, TargetsThatAreNewLinkedOrReadOnly) {
  TempDrive t;
  t.MakeFolder("real");
  t.MakeFile("real/data", "old");
  t.MakeLink("link", "real/data");
  t.MakeFile("locked", "old");
  chmod(t.HostPath("locked").c_str(), 0444);

  int handle = dos::BeginReplace("T:\\LINK");
  dos::Write(handle, "new", 3);
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  EXPECT_EQ(t.ReadFile("real/data"), "new");
  char target[32] = {};
  EXPECT_GT(readlink(t.HostPath("link").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "real/data");

  handle = dos::BeginReplace("T:\\FRESH.DAT");
  ASSERT_GE(handle, 5);
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(t.HostPath("FRESH.DAT")), 0666u & ~mask);

  EXPECT_EQ(dos::BeginReplace("T:\\LOCKED"), -dos::kAccessDenied);
  EXPECT_EQ(dos::BeginReplace("T:\\REAL"), -dos::kAccessDenied);
  EXPECT_EQ(dos::BeginReplace("T:\\NOPE\\X"), -dos::kPathNotFound);
}

// A disk that fills up mid-way: the commit is refused, even by a caller
// that did not look at the short write, and the old file stays.
TEST(Replace, FullDiskLeavesTheOldFile) {
  TempDrive t;
  t.MakeFile("big", "old");
  int status = InChild([] {
    struct rlimit limit = {4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    int handle = dos::BeginReplace("T:\\BIG");
    long written = dos::Write(handle, "0123456789", 10);
    return written == 4 && dos::CommitReplace(handle) == -dos::kWriteFault ? 0
                                                                           : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(t.ReadFile("big"), "old");
  EXPECT_EQ(Entries(t.root()), std::vector<std::string>{"big"});
}

// Killed before the commit: the old file stays, and nothing is left over
// beside it (the new contents were a file of no name).
TEST(Replace, CrashBeforeCommitLeavesTheOldFile) {
  TempDrive t;
  t.MakeFile("big", "old");
  int status = InChild([] {
    int handle = dos::BeginReplace("T:\\BIG");
    dos::Write(handle, "partial", 7);
    raise(SIGKILL);
    return 0;
  });
  EXPECT_EQ(status, 1000 + SIGKILL);
  EXPECT_EQ(t.ReadFile("big"), "old");
  EXPECT_EQ(Entries(t.root()), std::vector<std::string>{"big"});
}

}  // namespace
