// Making, creating, replacing and deleting below a folder held open: never
// through a symbolic link, wherever one stands on the way.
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

// Closes the folder handles a test opened.
class Folders {
 public:
  ~Folders() {
    for (int handle : handles_) dos::CloseFolder(handle);
  }
  int Open(const char* path) { return Keep(dos::OpenFolder(path)); }
  int Enter(int folder, const char* name, bool make = false) {
    return Keep(dos::EnterFolder(folder, name, make));
  }

 private:
  int Keep(int handle) {
    if (handle >= 0) handles_.push_back(handle);
    return handle;
  }
  std::vector<int> handles_;
};

TEST(Below, PartsAreFoundAsLookupsFindThem) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFolder("out/Long Folder");
  t.MakeLink("chosen", "out");  // the folder itself may be reached so
  Folders f;

  int out = f.Open("T:\\OUT");
  ASSERT_GE(out, 0);
  int long_folder = f.Enter(out, "LONGFO~1");
  ASSERT_GE(long_folder, 0);
  EXPECT_GE(f.Enter(long_folder, "資料"_sj, true), 0);  // made
  EXPECT_TRUE(t.Exists("out/Long Folder/資料"));
  // 表 ends in the byte of "\": one part all the same.
  EXPECT_GE(f.Enter(long_folder, "表"_sj, true), 0);
  EXPECT_TRUE(t.Exists("out/Long Folder/表"));

  int chosen = f.Open("T:\\CHOSEN\\");
  int folder = f.Enter(f.Enter(chosen, "long folder"), "資料"_sj, true);
  ASSERT_GE(folder, 0);
  int handle = dos::CreateNewInFolder(folder, "メモ.txt"_sj, 0);
  ASSERT_TRUE(WriteNew(handle, "memo"));
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(t.ReadFile("out/Long Folder/資料/メモ.txt"), "memo");
  EXPECT_EQ(dos::CreateNewInFolder(folder, "メモ.TXT"_sj, 0),
            -dos::kFileExists);
  dos::EntryLook look;
  ASSERT_EQ(dos::LookInFolder(folder, "メモ.TXT"_sj, &look), 0);
  EXPECT_EQ(look.attribute, dos::kAttrArchive);
  EXPECT_EQ(look.size, 4u);
  EXPECT_FALSE(look.link);

  handle = dos::BeginReplaceInFolder(folder, "メモ.TXT"_sj);
  ASSERT_TRUE(WriteNew(handle, "new memo"));
  EXPECT_EQ(t.ReadFile("out/Long Folder/資料/メモ.txt"), "memo");
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  EXPECT_EQ(t.ReadFile("out/Long Folder/資料/メモ.txt"), "new memo");
  // The services' own names are current: found at once, by DOS name too.
  dos::FindData found;
  EXPECT_EQ(dos::FindFirst("T:\\OUT\\LONGFO~1\\資料\\*.*"_sj, 0, &found), 0);
  EXPECT_STREQ(found.name, "メモ.TXT"_sj);
  EXPECT_EQ(dos::FindNext(&found), -dos::kNoMoreFiles);

  EXPECT_EQ(dos::DeleteInFolder(folder, "メモ.TXT"_sj), 0);
  EXPECT_FALSE(t.Exists("out/Long Folder/資料/メモ.txt"));
  EXPECT_EQ(dos::DeleteInFolder(folder, "メモ.TXT"_sj), -dos::kFileNotFound);
  EXPECT_EQ(dos::LookInFolder(folder, "メモ.TXT"_sj, &look),
            -dos::kFileNotFound);
}

TEST(Below, NamesThatAreNotOnePartAndFoldersThatAreNoneAreRefused) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFolder("out/sub");
  t.MakeFile("out/file");
  Folders f;
  int out = f.Open("T:\\OUT");
  ASSERT_GE(out, 0);
  for (const char* name :
       {"", "\\X", "T:X", "..", ".", "...", "SUB\\X", "SUB/X", "A*.TXT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::EnterFolder(out, name, true), -dos::kPathNotFound);
    EXPECT_EQ(dos::CreateNewInFolder(out, name, 0), -dos::kPathNotFound);
    EXPECT_EQ(dos::BeginNewInFolder(out, name), -dos::kPathNotFound);
    EXPECT_EQ(dos::BeginReplaceInFolder(out, name), -dos::kPathNotFound);
  }
  EXPECT_EQ(dos::EnterFolder(out, "NONE", false), -dos::kPathNotFound);
  EXPECT_EQ(dos::EnterFolder(out, "FILE", true), -dos::kPathNotFound);
  EXPECT_EQ(dos::DeleteInFolder(out, "SUB"), -dos::kAccessDenied);
  EXPECT_TRUE(t.Exists("out/file"));
  EXPECT_FALSE(t.Exists("out/NONE"));

  EXPECT_EQ(dos::OpenFolder("T:\\NONE"), -dos::kPathNotFound);
  EXPECT_EQ(dos::OpenFolder("T:\\OUT\\FILE"), -dos::kPathNotFound);
  EXPECT_EQ(dos::OpenFolder("Q:\\"), -dos::kInvalidDrive);
  int sub = dos::OpenFolder("T:\\OUT\\SUB");
  ASSERT_GE(sub, 0);
  EXPECT_EQ(dos::CloseFolder(sub), 0);
  EXPECT_EQ(dos::CloseFolder(sub), -dos::kInvalidHandle);
  EXPECT_EQ(dos::CreateNewInFolder(sub, "X", 0), -dos::kInvalidHandle);
  EXPECT_EQ(dos::BeginNewInFolder(sub, "X"), -dos::kInvalidHandle);
  EXPECT_EQ(dos::EnterFolder(-1, "SUB", false), -dos::kInvalidHandle);
}

// A link at any part on the way refuses the step onto it, whether the
// directory is to be made or not; a link as the last part is an entry of
// its own, never followed.
TEST(Below, ALinkAtAnyPartLeadsNowhere) {
  const char* const planted[] = {"out/a", "out/a/b", "out/a/b/c"};
  for (const char* link : planted) {
    SCOPED_TRACE(link);
    TempDrive t;
    for (const char* folder :
         {"out", "out/a", "out/a/b", "out/a/b/c", "outside", "outside/b",
          "outside/b/c", "outside/c"}) {
      t.MakeFolder(folder);
    }
    t.MakeFile("outside/b/c/f.txt", "keep");
    std::string moved = std::string(link) + ".moved";
    ASSERT_EQ(rename(t.HostPath(link).c_str(), t.HostPath(moved).c_str()), 0);
    t.MakeLink(link, t.HostPath("outside"));

    Folders f;
    int folder = f.Open("T:\\OUT");
    int result = 0;
    for (const char* part : {"A", "B", "C"}) {
      for (bool make : {false, true}) {
        result = dos::EnterFolder(folder, part, make);
        if (result >= 0) dos::CloseFolder(result);
      }
      result = f.Enter(folder, part, true);
      if (result < 0) break;
      folder = result;
    }
    EXPECT_EQ(result, -dos::kAccessDenied);
    EXPECT_EQ(t.ReadFile("outside/b/c/f.txt"), "keep");
    EXPECT_FALSE(t.Exists("outside/A"));
    EXPECT_FALSE(t.Exists("outside/b/B"));
  }

  TempDrive t;
  t.MakeFolder("out");
  t.MakeFolder("outside");
  t.MakeFile("victim.txt", "keep");
  t.MakeLink("out/f.txt", t.HostPath("victim.txt"));
  t.MakeLink("out/gone.txt", t.HostPath("nowhere.txt"));
  t.MakeLink("out/via", t.HostPath("outside"));
  Folders f;
  int out = f.Open("T:\\OUT");
  EXPECT_EQ(dos::CreateNewInFolder(out, "GONE.TXT", 0), -dos::kFileExists);
  EXPECT_EQ(dos::BeginNewInFolder(out, "GONE.TXT"), -dos::kFileExists);
  EXPECT_EQ(dos::EnterFolder(out, "GONE.TXT", true), -dos::kAccessDenied);
  EXPECT_EQ(dos::EnterFolder(out, "VIA", false), -dos::kAccessDenied);
  EXPECT_EQ(dos::BeginReplaceInFolder(out, "F.TXT"), -dos::kAccessDenied);
  EXPECT_EQ(dos::BeginReplaceInFolder(out, "GONE.TXT"), -dos::kAccessDenied);
  EXPECT_FALSE(t.Exists("nowhere.txt"));
  dos::EntryLook look;
  ASSERT_EQ(dos::LookInFolder(out, "VIA", &look), 0);
  EXPECT_TRUE(look.link);
  EXPECT_EQ(look.attribute, dos::kAttrDirectory);  // what it points to
  ASSERT_EQ(dos::LookInFolder(out, "GONE.TXT", &look), 0);
  EXPECT_TRUE(look.link);
  EXPECT_EQ(look.attribute, dos::kAttrArchive);  // dangling: an empty file
  EXPECT_EQ(dos::DeleteInFolder(out, "F.TXT"), 0);
  EXPECT_FALSE(t.Exists("out/f.txt"));
  EXPECT_EQ(t.ReadFile("victim.txt"), "keep");
}

// A new file begun in a folder shows under its name only at its commit,
// never over a name taken meanwhile, and in the folder it was begun in
// even when that folder's handle is closed first and its number given to
// another folder.
TEST(Below, ANewFileTakesItsNameOnlyWhenCommitted) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFolder("other");
  t.MakeFile("out/old.txt", "old");
  Folders f;
  int out = f.Open("T:\\OUT");
  ASSERT_GE(out, 0);
  EXPECT_EQ(dos::BeginNewInFolder(out, "OLD.TXT"), -dos::kFileExists);

  int handle = dos::BeginNewInFolder(out, "新.TXT"_sj);
  ASSERT_TRUE(WriteNew(handle, "whole"));
  EXPECT_EQ(dos::SetFilePermissions(handle, 0640), 0);
  EXPECT_FALSE(t.Exists("out/新.TXT"));
  EXPECT_EQ(dos::CommitNew(handle, dos::Flush::kWhenReplacing), 0);
  EXPECT_EQ(t.ReadFile("out/新.TXT"), "whole");
  struct stat st;
  ASSERT_EQ(stat(t.HostPath("out/新.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u & ~umask(umask(0)));
  dos::FindData found;  // the services know it by its DOS name at once
  EXPECT_EQ(dos::FindFirst("T:\\OUT\\新.TXT"_sj, 0, &found), 0);

  handle = dos::BeginNewInFolder(out, "LATE.TXT");
  ASSERT_TRUE(WriteNew(handle, "mine"));
  t.MakeFile("out/LATE.TXT", "theirs");
  EXPECT_EQ(dos::CommitNew(handle, dos::Flush::kWhenReplacing),
            -dos::kFileExists);
  EXPECT_EQ(t.ReadFile("out/LATE.TXT"), "theirs");

  handle = dos::BeginNewInFolder(out, "AFTER.TXT");
  ASSERT_TRUE(WriteNew(handle, "after"));
  int closed = dos::OpenFolder("T:\\OUT");
  ASSERT_GE(closed, 0);
  int pinned = dos::BeginNewInFolder(closed, "PINNED.TXT");
  ASSERT_TRUE(WriteNew(pinned, "pinned"));
  EXPECT_EQ(dos::CloseFolder(closed), 0);
  EXPECT_EQ(dos::CloseFolder(closed), -dos::kInvalidHandle);
  int other = f.Open("T:\\OTHER");  // may take the closed one's number
  ASSERT_GE(other, 0);
  EXPECT_EQ(dos::CommitNew(pinned, dos::Flush::kWhenReplacing), 0);
  dos::AbortReplace(handle);
  EXPECT_EQ(t.ReadFile("out/PINNED.TXT"), "pinned");
  EXPECT_FALSE(t.Exists("other/PINNED.TXT"));
  EXPECT_FALSE(t.Exists("out/AFTER.TXT"));
  EXPECT_EQ(dos::OpenFolder("T:\\OUT"), closed);  // the number is free again
  dos::CloseFolder(closed);
}

// A handle keeps meaning the directory it entered: a directory swapped
// for a link after it was entered, or after a replacement began, leads
// nothing through the link.
TEST(Below, ASwapAfterEnteringMovesNothing) {
  TempDrive t;
  for (const char* folder : {"out", "out/sub", "outside"}) t.MakeFolder(folder);
  t.MakeFile("out/sub/f.txt", "old");
  t.MakeFile("outside/f.txt", "keep");
  Folders f;
  int sub = f.Enter(f.Open("T:\\OUT"), "SUB");
  ASSERT_GE(sub, 0);
  int handle = dos::BeginReplaceInFolder(sub, "F.TXT");
  ASSERT_TRUE(WriteNew(handle, "new"));
  ASSERT_EQ(
      rename(t.HostPath("out/sub").c_str(), t.HostPath("out/sub.old").c_str()),
      0);
  t.MakeLink("out/sub", t.HostPath("outside"));
  EXPECT_EQ(dos::CommitReplace(handle), 0);
  handle = dos::CreateNewInFolder(sub, "G.TXT", 0);
  ASSERT_TRUE(WriteNew(handle, "g"));
  EXPECT_EQ(dos::Close(handle), 0);
  EXPECT_EQ(t.ReadFile("outside/f.txt"), "keep");
  EXPECT_FALSE(t.Exists("outside/G.TXT"));
  EXPECT_EQ(t.ReadFile("out/sub.old/f.txt"), "new");
  EXPECT_EQ(t.ReadFile("out/sub.old/G.TXT"), "g");
}

// The services that take a path below a folder (a walk that removes a
// tree) enter its directories as EnterFolder does: what does not stay
// below is refused, a link on the way leads nowhere.
TEST(Below, PathsBelowAFolderStayBelowIt) {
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
      {"T:\\NONE", "X", -dos::kPathNotFound},
      {"T:\\OUT\\FILE", "X", -dos::kPathNotFound},
      {"Q:\\", "X", -dos::kInvalidDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.relative);
    EXPECT_EQ(dos::RemoveDirectoryBelow(c.folder, c.relative), c.result);
    EXPECT_EQ(dos::DeleteBelow(c.folder, c.relative), c.result);
    EXPECT_EQ(dos::SetAttributesBelow(c.folder, c.relative, 0), c.result);
  }
  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "SUB"), -dos::kAccessDenied);
  EXPECT_TRUE(t.Exists("out/file"));

  for (const char* folder :
       {"out/a", "out/a/b", "outside", "outside/b", "outside/e",
        "outside/b/e"}) {
    t.MakeFolder(folder);
  }
  t.MakeFile("outside/f.txt", "keep");
  t.MakeFile("outside/b/f.txt", "keep");
  for (const char* link : {"out/a", "out/a/b"}) {
    SCOPED_TRACE(link);
    std::string moved = std::string(link) + ".moved";
    ASSERT_EQ(rename(t.HostPath(link).c_str(), t.HostPath(moved).c_str()), 0);
    t.MakeLink(link, t.HostPath("outside"));
    EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "A\\B\\F.TXT"), -dos::kAccessDenied);
    EXPECT_EQ(dos::SetAttributesBelow("T:\\OUT", "A\\B\\F.TXT",
                                      dos::kAttrReadOnly),
              -dos::kAccessDenied);
    EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "A\\B\\E"),
              -dos::kAccessDenied);
    ASSERT_EQ(unlink(t.HostPath(link).c_str()), 0);
    ASSERT_EQ(rename(t.HostPath(moved).c_str(), t.HostPath(link).c_str()), 0);
  }
  EXPECT_EQ(t.ReadFile("outside/f.txt"), "keep");
  EXPECT_EQ(t.ReadFile("outside/b/f.txt"), "keep");
  EXPECT_FALSE(IsReadOnly(t.HostPath("outside/b/f.txt")));
  EXPECT_TRUE(t.Exists("outside/e"));
  EXPECT_TRUE(t.Exists("outside/b/e"));

  t.MakeFolder("victim");
  t.MakeLink("out/to_dir", t.HostPath("victim"));
  EXPECT_EQ(dos::RemoveDirectoryBelow("T:\\OUT", "TO_DIR"),
            -dos::kAccessDenied);
  EXPECT_TRUE(t.Exists("victim"));
  EXPECT_EQ(dos::DeleteBelow("T:\\OUT", "TO_DIR"), 0);  // the link alone
  EXPECT_TRUE(t.Exists("victim"));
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

TEST(Below, ReadOnlyAsSetAttributesSetsIt) {
  TempDrive t;
  t.MakeFolder("out");
  t.MakeFile("out/file.txt");
  t.MakeFile("victim.txt");
  t.MakeLink("out/link.txt", t.HostPath("victim.txt"));
  chmod(t.HostPath("out/file.txt").c_str(), 0640);
  Folders f;
  int out = f.Open("T:\\OUT");
  EXPECT_EQ(dos::SetAttributesInFolder(out, "FILE.TXT", dos::kAttrReadOnly), 0);
  EXPECT_TRUE(IsReadOnly(t.HostPath("out/file.txt")));
  EXPECT_EQ(dos::GetAttributes("T:\\OUT\\FILE.TXT") & dos::kAttrReadOnly,
            dos::kAttrReadOnly);
  EXPECT_EQ(dos::BeginReplaceInFolder(out, "FILE.TXT"), -dos::kAccessDenied);
  EXPECT_EQ(dos::SetAttributesInFolder(out, "FILE.TXT", 0), 0);
  struct stat st;
  ASSERT_EQ(stat(t.HostPath("out/file.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EXPECT_EQ(dos::SetAttributesInFolder(out, "LINK.TXT", dos::kAttrReadOnly), 0);
  EXPECT_EQ(dos::SetAttributesInFolder(out, "NONE.TXT", dos::kAttrReadOnly),
            -dos::kFileNotFound);
  EXPECT_FALSE(IsReadOnly(t.HostPath("victim.txt")));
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
  Folders f;
  int out = f.Open("T:\\OUT");
  mode_t mask = umask(0);
  umask(mask);
  struct stat outside = stat_of("outside");
  EXPECT_EQ(dos::RestoreDirectoryInFolder(out, "DIR", 299999999, 07777), 0);
  EXPECT_EQ(stat_of("out/dir").st_mtime, 299999999);
  EXPECT_EQ(stat_of("out/dir").st_mode & 07777, 0777u & ~mask);
  EXPECT_EQ(dos::RestoreDirectoryInFolder(out, "DIR", std::nullopt, 0500),
            0);
  EXPECT_EQ(stat_of("out/dir").st_mtime, 299999999);
  EXPECT_EQ(stat_of("out/dir").st_mode & 07777, 0500u);
  for (const char* other : {"LINK", "FILE.TXT"}) {
    EXPECT_EQ(dos::RestoreDirectoryInFolder(out, other, 1, 0),
              -dos::kAccessDenied)
        << other;
  }
  EXPECT_EQ(dos::RestoreDirectoryInFolder(out, "NONE", 1, 0),
            -dos::kFileNotFound);
  EXPECT_EQ(stat_of("outside").st_mtime, outside.st_mtime);
  EXPECT_EQ(stat_of("outside").st_mode, outside.st_mode);
  EXPECT_NE(stat_of("out/file.txt").st_mtime, 1);
  chmod(t.HostPath("out/dir").c_str(), 0700);
}

}  // namespace
