#include "platform/msdos/resolve.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/privileges_test_support.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace {

using dos::testing::TempDrive;
using dos::testing::WithoutPrivileges;

// T: is the current drive, in T:\SUB\DEEP; S: has its current directory in
// S:\ELSE.
TEST(Resolve, PathsTable) {
  TempDrive t('T'), s('S');
  t.MakeFolder("Sub");
  t.MakeFolder("Sub/deep");
  t.MakeFile("Sub/deep/File.txt");
  t.MakeFile("top.txt");
  s.MakeFolder("else");
  ASSERT_EQ(dos::ChangeDirectory("S:\\ELSE"), 0);
  ASSERT_EQ(dos::ChangeDirectory("T:\\SUB\\DEEP"), 0);
  dos::SetCurrentDrive('T' - 'A');
  ASSERT_EQ(dos::GetCurrentDrive(), 'T' - 'A');

  struct Case {
    const char* dos;
    std::string host;  // "" when it fails
    int result;
  } cases[] = {
      {"FILE.TXT", t.HostPath("Sub/deep/File.txt"), 0},
      {"file.txt", t.HostPath("Sub/deep/File.txt"), 0},
      {"..\\..\\TOP.TXT", t.HostPath("top.txt"), 0},
      {"\\TOP.TXT", t.HostPath("top.txt"), 0},
      // Without a backslash a path starts in its drive's own current
      // directory.
      {"T:TOP.TXT", t.HostPath("Sub/deep/TOP.TXT"), 0},
      {"T:..\\..\\TOP.TXT", t.HostPath("top.txt"), 0},
      {"T:\\SUB\\", t.HostPath("Sub"), 0},
      {"T:/sub/deep/./file.txt", t.HostPath("Sub/deep/File.txt"), 0},
      {"T:\\..\\..\\..\\TOP.TXT", t.HostPath("top.txt"), 0},
      {"T:\\SUB\\..\\..\\..", t.root(), 0},
      {"..\\..\\..\\..", t.root(), 0},
      {"S:NEW.TXT", s.HostPath("else/NEW.TXT"), 0},
      {"S:..\\NEW.TXT", s.HostPath("NEW.TXT"), 0},
      {"s:\\", s.root(), 0},
      {"NEW.", t.HostPath("Sub/deep/NEW"), 0},
      {"T:\\NOPE\\NEW.TXT", "", -dos::kPathNotFound},
      {"T:\\TOP.TXT\\NEW.TXT", "", -dos::kPathNotFound},
      {"T:\\...", "", -dos::kPathNotFound},
      {"", "", -dos::kPathNotFound},
      {"Q:\\", "", -dos::kInvalidDrive},
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(dos::HostPath(c.dos, &host), c.result) << c.dos;
    EXPECT_EQ(host, c.host) << c.dos;
  }
}

TEST(Resolve, ReportsWhetherTheLastPartExists) {
  TempDrive t;
  t.MakeFile("here");
  dos::host::HostEntry entry;
  ASSERT_EQ(dos::host::Resolve("T:\\HERE", &entry), 0);
  EXPECT_TRUE(entry.exists);
  EXPECT_EQ(entry.name, "here");
  EXPECT_EQ(entry.folder, t.root());
  ASSERT_EQ(dos::host::Resolve("T:\\Gone.Txt", &entry), 0);
  EXPECT_FALSE(entry.exists);
  EXPECT_EQ(entry.name, "Gone.Txt");
  EXPECT_EQ(dos::host::ResolveExisting("T:\\GONE.TXT", &entry),
            -dos::kFileNotFound);
  ASSERT_EQ(dos::host::Resolve("T:\\", &entry), 0);
  EXPECT_EQ(entry.name, "");
  EXPECT_EQ(entry.path, t.root());
}

TEST(Resolve, SecondBytesAreNotSeparators) {
  TempDrive t;
  t.MakeFolder("ソフト");       // ソ is 83h 5Ch in Shift-JIS
  t.MakeFile("ソフト/表.txt");  // 表 is 95h 5Ch
  std::string host;
  EXPECT_EQ(dos::HostPath("T:\\ソフト\\表.TXT"_sj, &host), 0);
  EXPECT_EQ(host, t.HostPath("ソフト/表.txt"));
}

// A deep path's folder is remembered for the next path that starts the
// same way, but only while its host path still names that folder: a folder
// renamed or replaced meanwhile is looked up again.
TEST(Resolve, ADeepFolderIsTakenAgainOnlyWhileItIsTheSame) {
  TempDrive t;
  std::string host = "a/b/c/d/e/f/g/h/i", dos = "T:\\A\\B\\C\\D\\E\\F\\G\\H\\I";
  t.MakeFolder(host);
  t.MakeFile(host + "/one.txt", "1");
  t.MakeFile(host + "/two.txt", "2");
  std::string found;
  ASSERT_EQ(dos::HostPath((dos + "\\ONE.TXT").c_str(), &found), 0);
  EXPECT_EQ(found, t.HostPath(host + "/one.txt"));
  ASSERT_EQ(dos::HostPath((dos + "\\TWO.TXT").c_str(), &found), 0);
  EXPECT_EQ(found, t.HostPath(host + "/two.txt"));
  // Up and down again, and into what lies beside it.
  ASSERT_EQ(dos::HostPath((dos + "\\..\\I\\TWO.TXT").c_str(), &found), 0);
  EXPECT_EQ(found, t.HostPath(host + "/two.txt"));

  ASSERT_EQ(rename(t.HostPath("a/b/c/d/e/f/g/h/i").c_str(),
                   t.HostPath("a/b/c/d/e/f/g/h/moved").c_str()),
            0);
  EXPECT_EQ(dos::HostPath((dos + "\\ONE.TXT").c_str(), &found),
            -dos::kPathNotFound);
  t.MakeFolder(host);  // a new folder of the old name
  t.MakeFile(host + "/One.txt", "new");
  ASSERT_EQ(dos::HostPath((dos + "\\ONE.TXT").c_str(), &found), 0);
  EXPECT_EQ(found, t.HostPath(host + "/One.txt"));
  ASSERT_EQ(rename(t.HostPath("a/b/c").c_str(), t.HostPath("a/b/x").c_str()),
            0);
  t.MakeFolder("a/b/c/d/e/f/g/h/i");
  t.MakeFile(host + "/Long Name Q.txt", "long");  // found by its alias
  ASSERT_EQ(dos::HostPath((dos + "\\LONGNA~1.TXT").c_str(), &found), 0);
  EXPECT_EQ(found, t.HostPath(host + "/Long Name Q.txt"));
  EXPECT_EQ(dos::HostPath((dos + "\\ONE.TXT").c_str(), &found), 0);
  EXPECT_EQ(found, t.HostPath(host + "/ONE.TXT"));  // a new name, as typed
}

// An alias on the way that a fresh listing gives to another entry means
// that entry from then on, also in a deep path resolved before; also when
// the folder's names were forgotten meanwhile (many other folders read),
// so that the fresh listing has nothing to compare with.
TEST(Resolve, ADeepPathFollowsAnAliasThatMoved) {
  for (bool forgotten : {false, true}) {
    SCOPED_TRACE(forgotten ? "names forgotten" : "names kept");
    TempDrive t;
    std::string host = "a/b/c/d/e/f/g/h";
    t.MakeFolder(host + "/LongDirectoryB/x");
    t.MakeFile(host + "/LongDirectoryB/x/f.txt", "b");
    std::string path = "T:\\A\\B\\C\\D\\E\\F\\G\\H\\LONGDI~1\\X\\F.TXT";
    ASSERT_EQ(dos::ChangeDirectory("T:\\A\\B\\C\\D\\E\\F\\G\\H"), 0);
    std::string found;
    ASSERT_EQ(dos::HostPath(path.c_str(), &found), 0);
    EXPECT_EQ(found, t.HostPath(host + "/LongDirectoryB/x/f.txt"));
    dos::FindData data;
    if (forgotten) {
      for (int i = 0; i < 400; ++i) {
        std::string name = "z/" + std::to_string(i);
        t.MakeFolder(name);
        std::string search = "T:\\Z\\" + std::to_string(i) + "\\*.*";
        ASSERT_EQ(dos::FindFirst(search.c_str(), 0x10, &data), 0);
      }
    }
    // A new name first in byte order: listed afresh (here, by a short path
    // that leaves the deep one's folder remembered), it takes the ~1.
    t.MakeFolder(host + "/LongDirectoryA/x");
    t.MakeFile(host + "/LongDirectoryA/x/f.txt", "a");
    int result = dos::FindFirst("*.*", 0x10, &data);
    while (result == 0 && std::string(data.name) != "LONGDI~1")
      result = dos::FindNext(&data);
    ASSERT_EQ(result, 0);
    std::string host_name;
    ASSERT_EQ(dos::FindHostName(data, &host_name), 0);
    ASSERT_EQ(host_name, "LongDirectoryA");
    ASSERT_EQ(dos::HostPath(path.c_str(), &found), 0);
    EXPECT_EQ(found, t.HostPath(host + "/LongDirectoryA/x/f.txt"));
  }
}

TEST(Resolve, DriveWhoseFolderIsGoneIsNotReady) {
  static int calls = 0;
  dos::SetCriticalErrorHandler([] { ++calls; });
  TempDrive t;
  dos::MapDrive('U', t.HostPath("gone"));
  std::string host;
  EXPECT_EQ(dos::HostPath("U:\\X", &host), -dos::kDriveNotReady);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(dos::DriveReady('U' - 'A' + 1));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(dos::HostPath("V:\\X", &host), -dos::kInvalidDrive);
  EXPECT_FALSE(dos::DriveReady('V' - 'A' + 1));
  EXPECT_EQ(calls, 2);  // a letter that is not mapped is no disk error
  t.MakeFolder("gone");
  EXPECT_TRUE(dos::DriveReady('U' - 'A' + 1));
  dos::SetCriticalErrorHandler(nullptr);
  dos::MapDrive('U', "");
}

// A drive found ready is not taken as ready again once its folder's
// permissions changed, nor by a process started from this one under other
// credentials.
TEST(Resolve, DriveReadinessFollowsItsFolder) {
  TempDrive t;
  chmod(t.root().c_str(), 0755);
  t.MakeFolder("mine");
  t.MakeFolder("shared");
  std::string mine = t.HostPath("mine"), shared = t.HostPath("shared");
  chmod(mine.c_str(), 0700);  // root's alone, when the tests run as root
  if (geteuid() == 0 && chown(shared.c_str(), 65534, 65534) != 0)
    GTEST_FAIL() << "chown";
  dos::MapDrive('U', mine);
  dos::MapDrive('V', shared);
  const int u = 'U' - 'A' + 1, v = 'V' - 'A' + 1;
  ASSERT_TRUE(dos::DriveReady(u));
  ASSERT_TRUE(dos::DriveReady(v));
  bool as_root = geteuid() == 0;
  WithoutPrivileges([&] {
    bool ok = dos::DriveReady(u) != as_root && dos::DriveReady(v);
    chmod(shared.c_str(), 0);
    ok = ok && !dos::DriveReady(v);
    chmod(shared.c_str(), 0755);
    return ok && dos::DriveReady(v);
  });
  dos::MapDrive('U', "");
  dos::MapDrive('V', "");
}

}  // namespace
