// Directories, deletion, renaming and attributes on a temporary drive.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/msdos/folder_at_signal.h"
#include "platform/msdos/mode_for_a_while.h"
#include "platform/msdos/rename_no_replace.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace {

using dos::testing::TempDrive;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(Rename, NeverReplaces) {
  TempDrive t, s('S');
  t.MakeFile("a.txt", "a");
  t.MakeFile("b.txt", "b");
  t.MakeFile("Upper.txt", "u");
  t.MakeFolder("dir");
  t.MakeFolder("dir/inner");
  t.MakeLink("link", "b.txt");
  struct Case {
    const char* from;
    const char* to;
    int result;
  } cases[] = {
      {"T:\\A.TXT", "T:\\B.TXT", -dos::kFileExists},
      {"T:\\A.TXT", "T:\\upper.TXT", -dos::kFileExists},      // any case
      {"T:\\UPPER.TXT", "T:\\Upper.txt", -dos::kFileExists},  // itself
      {"T:\\A.TXT", "T:\\LINK", -dos::kFileExists},
      {"T:\\A.TXT", "T:\\DIR", -dos::kFileExists},
      {"T:\\A.TXT", "S:\\A.TXT", -dos::kNotSameDevice},
      {"T:\\DIR", "T:\\DIR\\INNER\\DIR", -dos::kAccessDenied},
      {"T:\\MISSING", "T:\\C.TXT", -dos::kFileNotFound},
      {"T:\\A.TXT", "T:\\NOPE\\C.TXT", -dos::kPathNotFound},
      {"T:\\A.TXT", "T:\\C*.TXT", -dos::kPathNotFound},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::Rename(c.from, c.to), c.result) << c.from << " " << c.to;
  EXPECT_EQ(t.ReadFile("b.txt"), "b");
  EXPECT_EQ(t.ReadFile("a.txt"), "a");

  EXPECT_EQ(dos::Rename("T:\\A.TXT", "T:\\DIR\\MOVED.TXT"), 0);
  EXPECT_EQ(t.ReadFile("dir/MOVED.TXT"), "a");
  EXPECT_EQ(dos::Rename("T:\\DIR", "T:\\新しい"_sj), 0);  // a directory
  EXPECT_TRUE(t.Exists("新しい/MOVED.TXT"));
  EXPECT_EQ(dos::Rename("T:\\LINK", "T:\\LINK2"), 0);  // the link itself
  EXPECT_EQ(t.ReadFile("LINK2"), "b");
}

// A move under the entry's own DOS name keeps its host name; one under
// another name takes that name.
TEST(Rename, AMoveKeepsTheHostName) {
  TempDrive t;
  t.MakeFolder("src");
  t.MakeFolder("dest");
  t.MakeFolder("full");
  t.MakeFile("src/Long Name.txt", "long");
  t.MakeFile("src/日記 です.txt", "diary");
  t.MakeFile("src/plain.txt", "plain");
  t.MakeFile("full/Long Name.txt", "taken");
  EXPECT_EQ(dos::Rename("T:\\SRC\\LONGNA~1.TXT", "T:\\FULL\\LONGNA~1.TXT"),
            -dos::kFileExists);
  EXPECT_EQ(dos::Rename("T:\\SRC\\LONGNA~1.TXT", "T:\\DEST\\longna~1.txt"), 0);
  EXPECT_EQ(t.ReadFile("dest/Long Name.txt"), "long");
  EXPECT_EQ(dos::Rename("T:\\SRC\\日記で~1.TXT"_sj, "T:\\DEST\\日記で~1.TXT"_sj), 0);
  EXPECT_EQ(t.ReadFile("dest/日記 です.txt"), "diary");
  EXPECT_EQ(dos::Rename("T:\\SRC\\PLAIN.TXT", "T:\\DEST\\OTHER.TXT"), 0);
  EXPECT_EQ(t.ReadFile("dest/OTHER.TXT"), "plain");
  EXPECT_EQ(t.ReadFile("full/Long Name.txt"), "taken");
}

// The ways taken when the file system has no RENAME_NOREPLACE.
TEST(Rename, FallbacksNeverReplaceEither) {
  TempDrive t;
  t.MakeFile("a", "a");
  t.MakeFile("b", "b");
  t.MakeFolder("d");
  t.MakeLink("l", "a");
  for (auto rename : {dos::host::RenameByLink, dos::host::RenameAfterCheck}) {
    EXPECT_EQ(rename(AT_FDCWD, t.HostPath("a"), AT_FDCWD, t.HostPath("b")),
              -dos::kFileExists);
    EXPECT_EQ(rename(AT_FDCWD, t.HostPath("d"), AT_FDCWD, t.HostPath("b")),
              -dos::kFileExists);
    EXPECT_EQ(t.ReadFile("b"), "b");
  }
  auto by_link = [&](const char* from, const char* to) {
    return dos::host::RenameByLink(AT_FDCWD, t.HostPath(from), AT_FDCWD,
                                   t.HostPath(to));
  };
  EXPECT_EQ(by_link("a", "c"), 0);
  EXPECT_FALSE(t.Exists("a"));
  EXPECT_EQ(t.ReadFile("c"), "a");
  EXPECT_EQ(by_link("d", "e"), 0);
  EXPECT_EQ(by_link("l", "m"), 0);
  char target[16] = {};
  EXPECT_EQ(readlink(t.HostPath("m").c_str(), target, sizeof target - 1), 1);
  EXPECT_STREQ(target, "a");  // still a link, to the same name
}

TEST(Delete, FilesAndLinksNeverTheirTargets) {
  TempDrive t;
  t.MakeFile("file");
  t.MakeFile("locked");
  chmod(t.HostPath("locked").c_str(), 0444);
  t.MakeFolder("dir");
  t.MakeFile("dir/inside");
  t.MakeLink("to_file", "file");
  t.MakeLink("to_dir", "dir");
  t.MakeLink("to_locked", "locked");
  t.MakeLink("dangling", "nowhere");
  t.MakeFifo("fifo");
  struct Case {
    const char* path;
    int result;
    const char* gone;  // host name removed, "" for none
  } cases[] = {
      {"T:\\LOCKED", -dos::kAccessDenied, ""},
      {"T:\\DIR", -dos::kAccessDenied, ""},
      {"T:\\FIFO", -dos::kAccessDenied, ""},
      {"T:\\MISSING", -dos::kFileNotFound, ""},
      {"T:\\NOPE\\FILE", -dos::kPathNotFound, ""},
      {"T:\\", -dos::kAccessDenied, ""},
      {"T:\\TO_DIR", 0, "to_dir"},
      {"T:\\TO_FILE", 0, "to_file"},
      {"T:\\TO_LOCKED", 0, "to_locked"},
      {"T:\\DANGLING", 0, "dangling"},
      {"T:\\FILE", 0, "file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::Delete(c.path), c.result) << c.path;
    if (*c.gone) {
      EXPECT_FALSE(t.Exists(c.gone)) << c.path;
    }
  }
  EXPECT_TRUE(t.Exists("dir/inside"));
  EXPECT_TRUE(t.Exists("locked"));
  EXPECT_TRUE(t.Exists("fifo"));
  EXPECT_EQ(dos::SetAttributes("T:\\LOCKED", 0), 0);
  EXPECT_EQ(dos::Delete("T:\\LOCKED"), 0);
}

TEST(Directories, MakeAndRemove) {
  TempDrive t;
  t.MakeFolder("Full");
  t.MakeFile("Full/x");
  t.MakeFolder("real");
  t.MakeLink("link", "real");
  t.MakeFile("file");
  EXPECT_EQ(dos::MakeDirectory("T:\\NEW"), 0);
  EXPECT_EQ(dos::MakeDirectory("T:\\new"), -dos::kFileExists);
  EXPECT_EQ(dos::MakeDirectory("T:\\FULL"), -dos::kFileExists);
  EXPECT_EQ(dos::MakeDirectory("T:\\NOPE\\NEW"), -dos::kPathNotFound);
  EXPECT_EQ(dos::MakeDirectory("T:\\写真"_sj), 0);
  EXPECT_TRUE(t.Exists("写真"));
  EXPECT_EQ(dos::MakeDirectory("T:\\A?"), -dos::kPathNotFound);
  EXPECT_EQ(dos::MakeDirectory("T:\\"), -dos::kFileExists);

  EXPECT_EQ(dos::RemoveDirectory("T:\\FULL"), -dos::kAccessDenied);
  EXPECT_EQ(dos::RemoveDirectory("T:\\LINK"), -dos::kAccessDenied);
  EXPECT_EQ(dos::RemoveDirectory("T:\\FILE"), -dos::kPathNotFound);
  EXPECT_EQ(dos::RemoveDirectory("T:\\"), -dos::kAccessDenied);
  EXPECT_EQ(dos::ChangeDirectory("T:\\NEW"), 0);
  EXPECT_EQ(dos::RemoveDirectory("T:\\NEW"), -dos::kCurrentDirectory);
  {
    TempDrive other('S');  // now the current drive: T:'s own still counts
    EXPECT_EQ(dos::RemoveDirectory("T:\\NEW"), -dos::kCurrentDirectory);
  }
  EXPECT_EQ(dos::ChangeDirectory(".."), 0);
  EXPECT_EQ(dos::RemoveDirectory("T:\\NEW"), 0);
  EXPECT_FALSE(t.Exists("NEW"));
  EXPECT_TRUE(t.Exists("real"));
}

TEST(Attributes, ReadOnlyGivesBackWhatItTook) {
  TempDrive t;
  t.MakeFile("shared");
  chmod(t.HostPath("shared").c_str(), 0664);
  t.MakeFile("plain");
  chmod(t.HostPath("plain").c_str(), 0444);
  t.MakeLink("link", "shared");
  t.MakeFolder("dir");
  chmod(t.HostPath("dir").c_str(), 0555);

  EXPECT_EQ(dos::GetAttributes("T:\\SHARED"), 0x20);
  EXPECT_EQ(dos::SetAttributes("T:\\SHARED", 0x21), 0);
  EXPECT_EQ(ModeOf(t.HostPath("shared")), 0444u);
  EXPECT_EQ(dos::GetAttributes("T:\\SHARED"), 0x21);
  EXPECT_EQ(dos::SetAttributes("T:\\SHARED", 0x20), 0);
  EXPECT_EQ(ModeOf(t.HostPath("shared")), 0664u);  // group write back

  EXPECT_EQ(dos::SetAttributes("T:\\PLAIN", 0), 0);
  EXPECT_EQ(ModeOf(t.HostPath("plain")), 0644u);  // the owner's alone

  EXPECT_EQ(dos::SetAttributes("T:\\LINK", 0x01), 0);
  EXPECT_EQ(ModeOf(t.HostPath("shared")), 0664u);  // nothing through links

  EXPECT_EQ(dos::GetAttributes("T:\\DIR"), 0x11);
  EXPECT_EQ(dos::SetAttributes("T:\\DIR", 0), 0);
  EXPECT_EQ(ModeOf(t.HostPath("dir")), 0755u);
  EXPECT_EQ(dos::GetAttributes("T:\\DIR"), 0x10);
  EXPECT_EQ(dos::SetAttributes("T:\\MISSING", 0), -dos::kFileNotFound);
}

// A mode changed for a while is given back by a signal that ends the
// program only until the program's next attribute request on that file,
// also one that finds nothing to change (the copy's restore from a listing
// that says read-only) or that finds another file under the name (an
// editor's save meanwhile): a note left standing would later undo what the
// program last set, or reach a file that took the inode.
TEST(Attributes, AChangeForAWhileEndsWithTheNextRequestOnItsFile) {
  struct Case {
    const char* what;
    int then;  // the next request's attribute, -1 for none
    bool replaced;  // another file renamed over it before that request
    mode_t after_signal;
  } cases[] = {
      {"no request since: given back", -1, false, 0664},
      {"made writable again", 0x20, false, 0400},
      {"read-only again, nothing to change", 0x21, false, 0400},
      {"replaced, then its file back under the name", 0x20, true, 0400},
  };
  for (const Case& c : cases) {
    TempDrive t;
    const std::string source = t.HostPath("source");
    t.MakeFile("source");
    chmod(source.c_str(), 0664);
    EXPECT_EQ(dos::SetAttributesUntilRestored("T:\\SOURCE", 0x21), 0);
    EXPECT_EQ(ModeOf(source), 0444u) << c.what;
    if (c.replaced) {
      // The file kept by a second name, as a file that takes its inode
      // later would be.
      ASSERT_EQ(link(source.c_str(), t.HostPath("kept").c_str()), 0);
      t.MakeFile("saved");
      ASSERT_EQ(rename(t.HostPath("saved").c_str(), source.c_str()), 0);
    }
    if (c.then >= 0) {
      EXPECT_EQ(dos::SetAttributes("T:\\SOURCE", static_cast<uint8_t>(c.then)),
                0);
    }
    if (c.replaced) {
      ASSERT_EQ(rename(t.HostPath("kept").c_str(), source.c_str()), 0);
    }
    chmod(source.c_str(), 0400);  // someone else's change
    dos::host::PutBackModeOnSignal();
    EXPECT_EQ(ModeOf(source), c.after_signal) << c.what;
  }
}

// A work file noted for an ending signal is deleted by it, and its folder
// goes then: but only the very file noted. Whatever holds its name by then
// (a file renamed over it, a link) and a file no longer noted stay, and so
// does the folder holding them.
TEST(WorkFolder, AnEndingSignalDeletesOnlyTheVeryWorkFilesNoted) {
  struct Case {
    const char* what;
    void (*meanwhile)(const TempDrive&);
    bool file_stays;
  } cases[] = {
      {"as written", [](const TempDrive&) {}, false},
      {"kept by the program",
       [](const TempDrive&) { dos::KeepAtEndingSignal("T:\\WORK\\LIST.$$$"); },
       true},
      {"another file renamed over it",
       [](const TempDrive& t) {
         t.MakeFile("other", "someone's");
         ASSERT_EQ(rename(t.HostPath("other").c_str(),
                          t.HostPath("WORK/LIST.$$$").c_str()),
                   0);
       },
       true},
      {"a link in its place",
       [](const TempDrive& t) {
         t.MakeFile("target", "someone's");
         ASSERT_EQ(unlink(t.HostPath("WORK/LIST.$$$").c_str()), 0);
         ASSERT_EQ(symlink(t.HostPath("target").c_str(),
                           t.HostPath("WORK/LIST.$$$").c_str()),
                   0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrive t;
    t.MakeFolder("WORK");
    t.MakeFile("WORK/LIST.$$$", "names");
    ASSERT_EQ(dos::RemoveFolderAtEndingSignal("T:\\WORK"), 0);
    ASSERT_EQ(dos::DeleteAtEndingSignal("T:\\WORK\\LIST.$$$"), 0);
    c.meanwhile(t);
    dos::host::RemoveFolderOnSignal();
    struct stat st;
    EXPECT_EQ(lstat(t.HostPath("WORK/LIST.$$$").c_str(), &st) == 0,
              c.file_stays);
    EXPECT_EQ(lstat(t.HostPath("WORK").c_str(), &st) == 0, c.file_stays);
    if (c.file_stays) {
      ASSERT_EQ(unlink(t.HostPath("WORK/LIST.$$$").c_str()), 0);
    }
    dos::host::RemoveFolderOnSignal();  // once: nothing noted is left
    EXPECT_EQ(dos::DeleteAtEndingSignal("T:\\NONE.$$$"), -dos::kFileNotFound);
  }
}

}  // namespace
