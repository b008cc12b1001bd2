// Making, creating, replacing and deleting below a folder: never through a
// symbolic link, wherever one stands on the way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace {

using dos::testing::TempDrive;

bool WriteNew(int handle, const std::string& text) {
  return handle >= 5 && dos::Write(handle, text.data(), text.size()) ==
                            static_cast<long>(text.size());
}

bool IsReadOnly(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !(st.st_mode & 0222);
}

TEST(Below, PartsAreFoundAsLookupsFindThem) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFolder("out/Long Folder");
  t.MakeLink("chosen", "out");  // the folder itself may be reached so

  EXPECT_EQ(dos::MakeDirectoryBelow("T:\\OUT", "LONGFO~1\\資料"_sj), 0);
  EXPECT_EQ(dos::MakeDirectoryBelow("T:\\OUT", "long folder\\資料"_sj),
            -dos::kFileExists);
  int handle =
      dos::CreateNewBelow("T:\\CHOSEN\\", "Long Folder/資料/メモ.txt"_sj, 0);
  ASSERT_TRUE(WriteNew(handle, "memo"));
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(t.ReadFile("out/Long Folder/資料/メモ.txt"), "memo");
  EXPECT_EQ(dos::CreateNewBelow("T:\\OUT", "LONGFO~1\\資料\\メモ.TXT"_sj, 0),
            -dos::kFileExists);

  handle = dos::BeginReplaceBelow("T:\\OUT", "LONGFO~1\\資料\\メモ.TXT"_sj);
  ASSERT_TRUE(WriteNew(handle, "new memo"));
  EXPECT_EQ(t.ReadFile("out/Long Folder/資料/メモ.txt"), "memo");
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  EXPECT_EQ(t.ReadFile("out/Long Folder/資料/メモ.txt"), "new memo");
  // The services' own names are current: found at once, by DOS name too.
  dos::FindData found;
  EXPECT_EQ(dos::FindFirst("T:\\OUT\\LONGFO~1\\資料\\*.*"_sj, 0, &found), 0);
  EXPECT_STREQ(found.name, "メモ.TXT"_sj);
  EXPECT_EQ(dos::FindNext(&found), -dos::kNoMoreFiles);

  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "LONGFO~1\\資料\\メモ.TXT"_sj), 0);
  EXPECT_FALSE(t.Exists("out/Long Folder/資料/メモ.txt"));
  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "LONGFO~1\\資料\\メモ.TXT"_sj),
            -dos::kFileNotFound);
}

TEST(Below, PathsThatDoNotStayBelowAreRefused) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFolder("out/sub");
  t.MakeFile("out/file");
  struct Case {
    const char* folder;
    const char* relative;
    int result;
  };
  const Case cases[] = {
      {"T:\\OUT", "", -dos::kPathNotFound},
      {"T:\\OUT", "\\X", -dos::kPathNotFound},
      {"T:\\OUT", "T:X", -dos::kPathNotFound},
      {"T:\\OUT", "..\\X", -dos::kPathNotFound},
      {"T:\\OUT", "SUB\\..\\..\\X", -dos::kPathNotFound},
      {"T:\\OUT", ".", -dos::kPathNotFound},
      {"T:\\OUT", "SUB\\.", -dos::kPathNotFound},
      {"T:\\OUT", "NONE\\X", -dos::kPathNotFound},
      {"T:\\OUT", "FILE\\X", -dos::kPathNotFound},
      {"T:\\OUT", "SUB\\A*.TXT", -dos::kPathNotFound},
      {"T:\\NONE", "X", -dos::kPathNotFound},
      {"T:\\OUT\\FILE", "X", -dos::kPathNotFound},
      {"Q:\\", "X", -dos::kInvalidDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.relative);
    EXPECT_EQ(dos::MakeDirectoryBelow(c.folder, c.relative), c.result);
    EXPECT_EQ(dos::CreateNewBelow(c.folder, c.relative, 0), c.result);
    EXPECT_EQ(dos::BeginReplaceBelow(c.folder, c.relative), c.result);
    EXPECT_EQ(dos::RemoveDirectoryBelow(c.folder, c.relative), c.result);
  }
  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "SUB"), -dos::kAccessDenied);
  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "..\\OUT\\FILE"), -dos::kPathNotFound);
  EXPECT_TRUE(t.Exists("out/file"));
}

// A link at any part on the way refuses every change; a link as the last
// part is an entry of its own, never followed.
TEST(Below, ALinkAtAnyPartLeadsNowhere) {
  const char* const planted[] = {"out/a", "out/a/b", "out/a/b/c"};
  for (const char* link : planted) {
    SCOPED_TRACE(link);
    TempDrive t;
    for (const char* folder :
         {"out", "out/a", "out/a/b", "out/a/b/c", "outside", "outside/b",
          "outside/b/c", "outside/c", "outside/b/c/e", "outside/c/e",
          "outside/e"}) {
      t.MakeFolder(folder);
    }
    t.MakeFile("outside/b/c/f.txt", "keep");
    t.MakeFile("outside/c/f.txt", "keep");
    t.MakeFile("outside/f.txt", "keep");
    std::string moved = std::string(link) + ".moved";
    ASSERT_EQ(rename(t.HostPath(link).c_str(), t.HostPath(moved).c_str()), 0);
    t.MakeLink(link, t.HostPath("outside"));

    EXPECT_EQ(dos::MakeDirectoryBelow("T:\\OUT", "A\\B\\C\\NEW"),
              -dos::kAccessDenied);
    EXPECT_EQ(dos::CreateNewBelow("T:\\OUT", "A\\B\\C\\NEW.TXT", 0),
              -dos::kAccessDenied);
    EXPECT_EQ(dos::BeginReplaceBelow("T:\\OUT", "A\\B\\C\\F.TXT"),
              -dos::kAccessDenied);
    EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "A\\B\\C\\F.TXT"),
              -dos::kAccessDenied);
    EXPECT_EQ(dos::SetAttributesBelow("T:\\OUT", "A\\B\\C\\F.TXT",
                                      dos::kAttrReadOnly),
              -dos::kAccessDenied);
    for (const char* kept :
         {"outside/b/c/f.txt", "outside/c/f.txt", "outside/f.txt"}) {
      EXPECT_EQ(t.ReadFile(kept), "keep");
      EXPECT_FALSE(IsReadOnly(t.HostPath(kept)));
    }
    EXPECT_FALSE(t.Exists("outside/b/c/NEW"));
    EXPECT_FALSE(t.Exists("outside/c/NEW"));
    EXPECT_FALSE(t.Exists("outside/NEW"));
    EXPECT_FALSE(t.Exists("outside/b/c/NEW.TXT"));
    EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "A\\B\\C\\E"),
              -dos::kAccessDenied);
    EXPECT_TRUE(t.Exists("outside/b/c/e"));
    EXPECT_TRUE(t.Exists("outside/c/e"));
    EXPECT_TRUE(t.Exists("outside/e"));
  }

  TempDrive t;
  t.MakeFolder("out");
  t.MakeFile("victim.txt", "keep");
  t.MakeLink("out/f.txt", t.HostPath("victim.txt"));
  t.MakeLink("out/gone.txt", t.HostPath("nowhere.txt"));
  EXPECT_EQ(dos::CreateNewBelow("T:\\OUT", "GONE.TXT", 0), -dos::kFileExists);
  EXPECT_EQ(dos::MakeDirectoryBelow("T:\\OUT", "GONE.TXT"), -dos::kFileExists);
  EXPECT_EQ(dos::BeginReplaceBelow("T:\\OUT", "F.TXT"), -dos::kAccessDenied);
  EXPECT_EQ(dos::BeginReplaceBelow("T:\\OUT", "GONE.TXT"), -dos::kAccessDenied);
  EXPECT_FALSE(t.Exists("nowhere.txt"));
  t.MakeFolder("victim");
  t.MakeLink("out/to_dir", t.HostPath("victim"));
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "TO_DIR"),
            -dos::kAccessDenied);
  EXPECT_TRUE(t.Exists("victim"));
  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "F.TXT"), 0);
  EXPECT_FALSE(t.Exists("out/f.txt"));
  EXPECT_EQ(t.ReadFile("victim.txt"), "keep");
}

// Removing a directory below a folder refuses what RemoveDirectory refuses.
TEST(Below, RemoveDirectoryAsRemoveDirectoryDoes) {
  TempDrive t;
  t.MakeFolder("out/empty");
  t.MakeFolder("out/full");
  t.MakeFile("out/full/f.txt");
  t.MakeFolder("out/here");
  t.MakeFile("out/file");
  ASSERT_EQ(dos::ChangeDirectory("T:\\OUT\\HERE"), 0);
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "FULL"), -dos::kAccessDenied);
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "HERE"),
            -dos::kCurrentDirectory);
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "FILE"), -dos::kPathNotFound);
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "NONE"), -dos::kPathNotFound);
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "EMPTY"), 0);
  EXPECT_FALSE(t.Exists("out/empty"));
  // The folder's names know at once.
  dos::FindData found;
  EXPECT_EQ(dos::FindFirst("T:\\OUT\\EMPTY", 0x10, &found), -dos::kNoMoreFiles);
}

// A replacement is made in the folder that was entered: a directory
// swapped for a link before the commit does not move it.
TEST(Below, ASwapAfterBeginningAReplaceMovesNothing) {
  TempDrive t;
  for (const char* folder : {"out", "out/sub", "outside"}) t.MakeFolder(folder);
  t.MakeFile("out/sub/f.txt", "old");
  t.MakeFile("outside/f.txt", "keep");
  int handle = dos::BeginReplaceBelow("T:\\OUT", "SUB\\F.TXT");
  ASSERT_TRUE(WriteNew(handle, "new"));
  ASSERT_EQ(
      rename(t.HostPath("out/sub").c_str(), t.HostPath("out/sub.old").c_str()),
      0);
  t.MakeLink("out/sub", t.HostPath("outside"));
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  EXPECT_EQ(t.ReadFile("outside/f.txt"), "keep");
  EXPECT_EQ(t.ReadFile("out/sub.old/f.txt"), "new");
}

TEST(Below, ReadOnlyAsSetAttributesSetsIt) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFile("out/file.txt");
  t.MakeFile("victim.txt");
  t.MakeFolder("outside");
  t.MakeFile("outside/file.txt");
  t.MakeLink("out/link.txt", t.HostPath("victim.txt"));
  t.MakeLink("out/via", t.HostPath("outside"));
  chmod(t.HostPath("out/file.txt").c_str(), 0640);
  EXPECT_EQ(dos::SetAttributesBelow("T:\\OUT", "FILE.TXT", dos::kAttrReadOnly),
            0);
  EXPECT_TRUE(IsReadOnly(t.HostPath("out/file.txt")));
  EXPECT_EQ(dos::GetAttributes("T:\\OUT\\FILE.TXT") & dos::kAttrReadOnly,
            dos::kAttrReadOnly);
  EXPECT_EQ(dos::SetAttributesBelow("T:\\OUT", "FILE.TXT", 0), 0);
  struct stat st;
  ASSERT_EQ(stat(t.HostPath("out/file.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EXPECT_EQ(dos::SetAttributesBelow("T:\\OUT", "LINK.TXT", dos::kAttrReadOnly),
            0);
  EXPECT_EQ(
      dos::SetAttributesBelow("T:\\OUT", "VIA\\FILE.TXT", dos::kAttrReadOnly),
      -dos::kAccessDenied);
  EXPECT_EQ(dos::SetAttributesBelow("T:\\OUT", "NONE.TXT", dos::kAttrReadOnly),
            -dos::kFileNotFound);
  EXPECT_FALSE(IsReadOnly(t.HostPath("victim.txt")));
  EXPECT_FALSE(IsReadOnly(t.HostPath("outside/file.txt")));
}

// A directory's stored time, before 1980 too, and permissions within the
// umask; nothing through a link.
TEST(Below, DirectoryTimeAndModeAreSetOnDirectoriesOnly) {
  TempDrive t;
  for (const char* folder : {"out", "out/dir", "outside"}) t.MakeFolder(folder);
  t.MakeFile("out/file.txt");
  t.MakeLink("out/link", t.HostPath("outside"));
  auto stat_of = [&](const char* path) {
    struct stat st {};
    lstat(t.HostPath(path).c_str(), &st);
    return st;
  };
  mode_t mask = umask(0);
  umask(mask);
  struct stat outside = stat_of("outside");
  EXPECT_EQ(dos::RestoreDirectoryBelow("T:\\OUT", "DIR", 299999999, 07777), 0);
  EXPECT_EQ(stat_of("out/dir").st_mtime, 299999999);
  EXPECT_EQ(stat_of("out/dir").st_mode & 07777, 0777u & ~mask);
  EXPECT_EQ(dos::RestoreDirectoryBelow("T:\\OUT", "DIR", std::nullopt, 0500),
            0);
  EXPECT_EQ(stat_of("out/dir").st_mtime, 299999999);
  EXPECT_EQ(stat_of("out/dir").st_mode & 07777, 0500u);
  for (const char* other : {"LINK", "LINK\\X", "FILE.TXT"}) {
    EXPECT_EQ(dos::RestoreDirectoryBelow("T:\\OUT", other, 1, 0),
              -dos::kAccessDenied)
        << other;
  }
  EXPECT_EQ(dos::RestoreDirectoryBelow("T:\\OUT", "NONE", 1, 0),
            -dos::kFileNotFound);
  EXPECT_EQ(stat_of("outside").st_mtime, outside.st_mtime);
  EXPECT_EQ(stat_of("outside").st_mode, outside.st_mode);
  EXPECT_NE(stat_of("out/file.txt").st_mtime, 1);
  chmod(t.HostPath("out/dir").c_str(), 0700);
}

}  // namespace
