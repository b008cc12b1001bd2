// Find-first and find-next on a temporary drive: names, attributes, masks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/msdos/privileges_test_support.h"
#include "platform/msdos/temp_drive.h"
#include "platform/sjis.h"

namespace {

using dos::testing::TempDrive;
using dos::testing::WithoutPrivileges;

struct Listed {
  std::string name;  // UTF-8, for readable failures
  uint8_t attribute;
  uint32_t size;
  uint8_t flags;
};

std::vector<Listed> List(const char* pattern, uint8_t attributes,
                         int* result = nullptr) {
  std::vector<Listed> out;
  dos::FindData data;
  int r = dos::FindFirst(pattern, attributes, &data);
  if (result) *result = r;
  while (r == 0) {
    out.push_back({sjis::ToUtf8(data.name), data.attribute, data.size,
                   dos::FindEntryFlags(data)});
    r = dos::FindNext(&data);
  }
  if (!out.empty()) {
    EXPECT_EQ(r, -dos::kNoMoreFiles);
  }
  return out;
}

std::vector<std::string> Names(const std::vector<Listed>& listed) {
  std::vector<std::string> names;
  for (const Listed& entry : listed) names.push_back(entry.name);
  return names;
}

using Strings = std::vector<std::string>;

// One folder with every kind of host name.
class FindNames : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.MakeFile("readme.txt", "12345");
    drive_.MakeFile("README.TXT");
    drive_.MakeFile("Readme.txt");
    drive_.MakeFile("A Long File Name.html");
    drive_.MakeFile("日記.txt");
    drive_.MakeFile("日本語のファイル名.txt");
    drive_.MakeFile("bad\xFF.txt");
    drive_.MakeFile(".profile");
  }
  TempDrive drive_;
};

TEST_F(FindNames, EveryEntryHasAnUpperCase83Name) {
  EXPECT_EQ(Names(List("T:\\*.*", 0x16)),
            (Strings{"PROFIL~1", "ALONGF~1.HTM", "README.TXT", "README~1.TXT",
                     "BAD_~1.TXT", "README~2.TXT", "日本語~1.TXT",
                     "日記.TXT"}));  // in byte order of the host names
}

TEST_F(FindNames, NamesLeadBackToTheirHostFiles) {
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"README.TXT", "README.TXT"},
      {"README~1.TXT", "Readme.txt"},
      {"readme~2.txt", "readme.txt"},
      {"ALONGF~1.HTM", "A Long File Name.html"},
      {"BAD_~1.TXT", "bad\xFF.txt"},
      {"PROFIL~1", ".profile"},
      {"日記.TXT", "日記.txt"},
      {"日本語~1.TXT", "日本語のファイル名.txt"},
      {"a long file name.HTML", "A Long File Name.html"},  // the host name
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(dos::HostPath(("T:\\" + sjis::FromUtf8(c.dos)).c_str(), &host),
              0);
    EXPECT_EQ(host, drive_.HostPath(c.host)) << c.dos;
  }
  int handle = dos::Open("T:\\README~2.TXT", dos::kReadOnly);
  char buffer[8];
  EXPECT_EQ(dos::Read(handle, buffer, sizeof buffer), 5);
  dos::Close(handle);
  std::string dos_path;
  EXPECT_EQ(dos::DosPathOf(drive_.HostPath("Readme.txt"), &dos_path), 0);
  EXPECT_EQ(dos_path, "T:\\README~1.TXT");
}

// Each answer carries its entry's host name, for as long as its search
// lasts: a saved copy of the search state keeps it meanwhile.
TEST_F(FindNames, AnswersTellTheirHostNames) {
  drive_.MakeFolder("Sub Folder");
  dos::FindData data, other;
  std::string host;
  ASSERT_EQ(dos::FindFirst("T:\\*.*", 0x16, &data), 0);
  dos::FindData saved = data;
  ASSERT_EQ(dos::FindFirst("T:\\a long file name.html", 0, &other), 0);
  ASSERT_EQ(dos::FindHostName(other, &host), 0);
  EXPECT_EQ(host, "A Long File Name.html");
  ASSERT_EQ(dos::FindFirst("T:\\SUBFOL~1\\*.*", 0x10, &other), 0);
  ASSERT_EQ(dos::FindHostName(other, &host), 0);
  EXPECT_EQ(host, ".");
  ASSERT_EQ(dos::FindNext(&other), 0);
  ASSERT_EQ(dos::FindHostName(other, &host), 0);
  EXPECT_EQ(host, "..");

  Strings hosts;
  data = saved;
  for (int r = 0; r == 0; r = dos::FindNext(&data)) {
    ASSERT_EQ(dos::FindHostName(data, &host), 0);
    hosts.push_back(host);
  }
  EXPECT_EQ(hosts,
            (Strings{".profile", "A Long File Name.html", "README.TXT",
                     "Readme.txt", "Sub Folder", "bad\xFF.txt", "readme.txt",
                     "日本語のファイル名.txt", "日記.txt"}));
  EXPECT_EQ(dos::FindHostName(data, &host), -dos::kNoMoreFiles);
  EXPECT_EQ(host, "");
}

TEST_F(FindNames, AliasesStayWhileTheFolderChanges) {
  Strings before = Names(List("T:\\*.*", 0x16));
  EXPECT_EQ(Names(List("T:\\*.*", 0x16)), before);  // re-read

  // Another program removes one clash and adds a name that sorts first:
  // names the program holds keep their files until the next listing.
  unlink(drive_.HostPath("Readme.txt").c_str());
  drive_.MakeFile("README.txt");
  std::string host;
  EXPECT_EQ(dos::HostPath("T:\\README~2.TXT", &host), 0);
  EXPECT_EQ(host, drive_.HostPath("readme.txt"));
  EXPECT_EQ(dos::GetAttributes("T:\\README~1.TXT"), -dos::kFileNotFound);
  EXPECT_EQ(dos::HostPath("T:\\README~3.TXT", &host), 0);
  EXPECT_EQ(host, drive_.HostPath("README.txt"));

  // The next listing derives them afresh, as any other process would.
  List("T:\\*.*", 0x16);
  EXPECT_EQ(dos::HostPath("T:\\README~1.TXT", &host), 0);
  EXPECT_EQ(host, drive_.HostPath("README.txt"));
}

TEST(Find, AttributesAndMasks) {
  TempDrive t;
  t.MakeFile("plain.txt", "abc");
  t.MakeFile("locked.txt");
  chmod(t.HostPath("locked.txt").c_str(), 0444);
  t.MakeFile(".hidden");
  t.MakeFolder("sub");
  t.MakeFolder(".git");
  t.MakeFifo("fifo");
  t.MakeLink("to_sub", "sub");
  t.MakeLink("to_plain", "plain.txt");
  t.MakeLink("dangling", "nowhere");

  EXPECT_EQ(Names(List("T:\\*.*", 0)),
            (Strings{"DANGLING", "LOCKED.TXT", "PLAIN.TXT", "TO_PLAIN"}));
  EXPECT_EQ(Names(List("T:\\*.*", 0x11)),
            (Strings{"DANGLING", "LOCKED.TXT", "PLAIN.TXT", "SUB", "TO_PLAIN",
                     "TO_SUB"}));
  EXPECT_EQ(
      Names(List("T:\\*.*", 0x02)),
      (Strings{"HIDDEN~1", "DANGLING", "LOCKED.TXT", "PLAIN.TXT", "TO_PLAIN"}));
  EXPECT_EQ(
      Names(List("T:\\*.*", 0x04)),
      (Strings{"DANGLING", "FIFO", "LOCKED.TXT", "PLAIN.TXT", "TO_PLAIN"}));
  EXPECT_EQ(Names(List("T:\\*.*", 0x12)),
            (Strings{"GIT~1", "HIDDEN~1", "DANGLING", "LOCKED.TXT", "PLAIN.TXT",
                     "SUB", "TO_PLAIN", "TO_SUB"}));

  std::vector<Listed> all = List("T:\\*.*", 0x16);
  auto find = [&](const std::string& name) {
    for (const Listed& entry : all)
      if (entry.name == name) return entry;
    ADD_FAILURE() << name;
    return Listed{};
  };
  EXPECT_EQ(find("PLAIN.TXT").attribute, 0x20);
  EXPECT_EQ(find("PLAIN.TXT").size, 3u);
  EXPECT_EQ(find("LOCKED.TXT").attribute, 0x21);
  EXPECT_EQ(find("HIDDEN~1").attribute, 0x22);
  EXPECT_EQ(find("GIT~1").attribute, 0x12);
  EXPECT_EQ(find("SUB").attribute, 0x10);
  EXPECT_EQ(find("SUB").size, 0u);
  EXPECT_EQ(find("FIFO").attribute, 0x04);
  EXPECT_EQ(find("TO_SUB").attribute, 0x10);  // as what it points to
  EXPECT_EQ(find("TO_SUB").flags, dos::kFindLink);
  EXPECT_EQ(find("TO_PLAIN").attribute, 0x20);
  EXPECT_EQ(find("TO_PLAIN").size, 3u);
  EXPECT_EQ(find("TO_PLAIN").flags, dos::kFindLink);
  EXPECT_EQ(find("DANGLING").attribute, 0x20);
  EXPECT_EQ(find("DANGLING").size, 0u);
  EXPECT_EQ(find("SUB").flags, 0);
  EXPECT_TRUE(dos::IsLink("T:\\TO_SUB"));
  EXPECT_TRUE(dos::IsLink("T:\\DANGLING"));
  EXPECT_FALSE(dos::IsLink("T:\\SUB"));
  EXPECT_EQ(dos::GetAttributes("T:\\TO_SUB"), 0x10);
  EXPECT_EQ(dos::GetAttributes("T:\\FIFO"), 0x04);
}

TEST(Find, DotEntriesOutsideARoot) {
  TempDrive t;
  t.MakeFolder("sub");
  t.MakeFile("sub/file.c");
  EXPECT_EQ(Names(List("T:\\*.*", 0x10)), (Strings{"SUB"}));
  EXPECT_EQ(Names(List("T:\\SUB\\*.*", 0x10)), (Strings{".", "..", "FILE.C"}));
  EXPECT_EQ(Names(List("T:\\SUB\\*.*", 0)), (Strings{"FILE.C"}));
  EXPECT_EQ(Names(List("T:\\SUB\\*.C", 0x10)), (Strings{"FILE.C"}));
  ASSERT_EQ(dos::ChangeDirectory("T:\\SUB"), 0);
  std::vector<Listed> here = List("*.*", 0x10);
  ASSERT_EQ(here.size(), 3u);
  EXPECT_EQ(here[0].attribute, 0x10);
  EXPECT_EQ(here[1].attribute, 0x10);
}

TEST(Find, PatternsAndFailures) {
  TempDrive t;
  t.MakeFile("a.txt");
  t.MakeFile("b.txt");
  t.MakeFile("readme");
  t.MakeFile("LongArchiveName.lzh");
  t.MakeFolder("sub");
  int result;
  EXPECT_EQ(Names(List("T:\\*.TXT", 0)), (Strings{"A.TXT", "B.TXT"}));
  EXPECT_EQ(Names(List("T:\\*", 0)), (Strings{"README"}));
  EXPECT_EQ(Names(List("T:\\B.TXT", 0)), (Strings{"B.TXT"}));
  EXPECT_EQ(Names(List("t:\\sub\\..\\a.txt", 0)), (Strings{"A.TXT"}));
  // A long host name typed as it stands finds its entry.
  EXPECT_EQ(Names(List("T:\\LONGARCHIVENAME.LZH", 0)),
            (Strings{"LONGAR~1.LZH"}));
  EXPECT_TRUE(List("T:\\*.DOC", 0x16, &result).empty());
  EXPECT_EQ(result, -dos::kNoMoreFiles);
  EXPECT_TRUE(List("T:\\NOPE\\*.*", 0x16, &result).empty());
  EXPECT_EQ(result, -dos::kPathNotFound);
  EXPECT_TRUE(List("T:\\A.TXT\\*.*", 0x16, &result).empty());
  EXPECT_EQ(result, -dos::kPathNotFound);
  EXPECT_TRUE(List("Q:\\*.*", 0x16, &result).empty());
  EXPECT_EQ(result, -dos::kInvalidDrive);
  EXPECT_TRUE(List("T:\\*.*", dos::kAttrVolume, &result).empty());
  dos::FindData garbage = {};
  EXPECT_EQ(dos::FindNext(&garbage), -dos::kNoMoreFiles);
}

// A walk keeps one saved search per level and resumes each.
TEST(Find, SavedSearchesResume) {
  TempDrive t;
  for (const char* name : {"a", "b", "c"}) {
    t.MakeFolder(name);
    t.MakeFile(std::string(name) + "/1");
    t.MakeFile(std::string(name) + "/2");
  }
  Strings walked;
  std::function<void(const std::string&)> walk = [&](const std::string& dir) {
    dos::FindData data;
    for (int r = dos::FindFirst((dir + "\\*.*").c_str(), 0x10, &data); r == 0;
         r = dos::FindNext(&data)) {
      std::string name = data.name;
      if (name == "." || name == "..") continue;
      walked.push_back(dir + "\\" + name);
      if (data.attribute & dos::kAttrDirectory) {
        dos::FindData saved = data;
        walk(dir + "\\" + name);
        data = saved;
      }
    }
  };
  walk("T:");
  EXPECT_EQ(walked,
            (Strings{"T:\\A", "T:\\A\\1", "T:\\A\\2", "T:\\B", "T:\\B\\1",
                     "T:\\B\\2", "T:\\C", "T:\\C\\1", "T:\\C\\2"}));
}

// A walk keeps one search for each level above the folder it searches:
// however many folders it searches meanwhile, none of those is lost. Only
// when 64 searches with entries left are kept does the oldest end.
TEST(Find, SearchesWithEntriesLeftStay) {
  TempDrive t;
  for (int i = 0; i < 100; ++i) t.MakeFolder("a/sub" + std::to_string(i));
  t.MakeFolder("b");
  dos::FindData top;
  ASSERT_EQ(dos::FindFirst("T:\\*.*", 0x10, &top), 0);
  EXPECT_STREQ(top.name, "A");
  dos::FindData inner;
  int searched = 0;
  for (int r = dos::FindFirst("T:\\A\\*.*", 0x10, &inner); r == 0;
       r = dos::FindNext(&inner)) {
    dos::FindData below;
    std::string pattern = std::string("T:\\A\\") + inner.name + "\\*.*";
    for (int s = dos::FindFirst(pattern.c_str(), 0x10, &below); s == 0;
         s = dos::FindNext(&below)) {
    }
    ++searched;
  }
  EXPECT_EQ(searched, 102);  // ".", ".." and the 100
  ASSERT_EQ(dos::FindNext(&top), 0);
  EXPECT_STREQ(top.name, "B");

  dos::FindData kept[65];
  for (dos::FindData& data : kept)
    ASSERT_EQ(dos::FindFirst("T:\\A\\*.*", 0x10, &data), 0);
  EXPECT_EQ(dos::FindNext(&kept[0]), -dos::kNoMoreFiles);
  for (int i = 1; i < 65; ++i) {
    ASSERT_EQ(dos::FindNext(&kept[i]), 0);
    EXPECT_STREQ(kept[i].name, "..");
  }
}

// A search lists the names at find-first and looks at each entry when it
// answers it: an entry removed meanwhile is not answered, a changed one
// shows as it is then.
TEST(Find, EntriesAreLookedAtWhenAnswered) {
  TempDrive t;
  for (const char* name : {"a", "b", "c", "d"}) t.MakeFile(name);
  dos::FindData data;
  ASSERT_EQ(dos::FindFirst("T:\\*.*", 0, &data), 0);
  EXPECT_STREQ(data.name, "A");
  unlink(t.HostPath("b").c_str());
  t.MakeFile("c", "12345");
  t.MakeFile("bb");                // after find-first: not in this search
  for (int i = 0; i < 200; ++i) {  // nor are those the services make
    int handle = dos::CreateNew(("T:\\N" + std::to_string(i)).c_str(), 0);
    ASSERT_GE(handle, 0);
    dos::Close(handle);
  }
  ASSERT_EQ(dos::FindNext(&data), 0);
  EXPECT_STREQ(data.name, "C");
  uint32_t size = data.size;  // packed: read out before comparing
  EXPECT_EQ(size, 5u);
  ASSERT_EQ(dos::FindNext(&data), 0);
  EXPECT_STREQ(data.name, "D");
  EXPECT_EQ(dos::FindNext(&data), -dos::kNoMoreFiles);
  EXPECT_EQ(dos::FindNext(&data), -dos::kNoMoreFiles);
}

// Listing a folder that has not changed again and again keeps every search;
// when it changes each time, the searches over its two latest listings go
// on and older ones end, so a big folder does not pile up in memory.
TEST(Find, SearchesOverReplacedListingsEnd) {
  TempDrive t;
  t.MakeFile("a");
  t.MakeFile("b");
  dos::FindData same[3];
  for (dos::FindData& data : same)
    ASSERT_EQ(dos::FindFirst("T:\\*", 0, &data), 0);
  for (dos::FindData& data : same) {
    ASSERT_EQ(dos::FindNext(&data), 0);
    EXPECT_STREQ(data.name, "B");
  }

  dos::FindData changed[3];
  for (int i = 0; i < 3; ++i) {
    t.MakeFile("new" + std::to_string(i));
    ASSERT_EQ(dos::FindFirst("T:\\*", 0, &changed[i]), 0);
  }
  EXPECT_EQ(dos::FindNext(&changed[0]), -dos::kNoMoreFiles);
  for (int i = 1; i < 3; ++i) {
    ASSERT_EQ(dos::FindNext(&changed[i]), 0);
    EXPECT_STREQ(changed[i].name, "B");
  }
}

TEST(Find, LinkedFolderIsEnterable) {
  TempDrive t;
  t.MakeFolder("real");
  t.MakeFile("real/inside.txt");
  t.MakeLink("linked", "real");
  EXPECT_EQ(dos::ChangeDirectory("T:\\LINKED"), 0);
  EXPECT_EQ(Names(List("*.*", 0)), (Strings{"INSIDE.TXT"}));
  char cwd[64];
  EXPECT_EQ(dos::GetCurrentDirectory(0, cwd), 0);
  EXPECT_STREQ(cwd, "LINKED");
  // ".." leaves the link by its name, not through its target.
  EXPECT_EQ(dos::ChangeDirectory(".."), 0);
  EXPECT_EQ(dos::GetCurrentDirectory(0, cwd), 0);
  EXPECT_STREQ(cwd, "");
}

TEST(Find, UnreadableFolders) {
  TempDrive t;
  chmod(t.root().c_str(), 0755);
  t.MakeFolder("closed");
  t.MakeFile("closed/secret");
  t.MakeFolder("blind");  // may be entered, not listed
  t.MakeFile("blind/known");
  t.MakeFolder("locked_drive");
  dos::MapDrive('U', t.HostPath("locked_drive"));
  chmod(t.HostPath("closed").c_str(), 0);
  chmod(t.HostPath("blind").c_str(), 0111);
  chmod(t.HostPath("locked_drive").c_str(), 0);
  WithoutPrivileges([] {
    dos::FindData data;
    std::string host;
    return dos::FindFirst("T:\\CLOSED\\*.*", 0x16, &data) ==
               -dos::kAccessDenied &&
           dos::FindFirst("T:\\BLIND\\*.*", 0x16, &data) ==
               -dos::kAccessDenied &&
           dos::FindFirst("T:\\BLIND\\known", 0, &data) == 0 &&
           dos::ChangeDirectory("T:\\CLOSED") == -dos::kPathNotFound &&
           !dos::DriveReady('U' - 'A' + 1) &&
           dos::FindFirst("U:\\*.*", 0x16, &data) == -dos::kDriveNotReady &&
           dos::FindFirst("T:\\*.*", 0x16, &data) == 0;
  });
  dos::MapDrive('U', "");
}

}  // namespace

namespace {

// Changes made through the services keep the remembered listing current;
// changes made by anyone else are seen at the next look-up.
TEST(Find, ThePictureOfAFolderStaysTrue) {
  TempDrive t;
  for (int i = 0; i < 50; ++i) t.MakeFile("Long name " + std::to_string(i));
  List("T:\\*.*", 0);
  int handle = dos::CreateNew("T:\\made.txt", 0);
  ASSERT_GE(handle, 5);
  dos::Close(handle);
  EXPECT_EQ(dos::GetAttributes("T:\\MADE.TXT"), 0x20);
  EXPECT_EQ(dos::CreateNew("T:\\Made.Txt", 0), -dos::kFileExists);
  EXPECT_EQ(dos::Rename("T:\\MADE.TXT", "T:\\Long name 99"), 0);
  EXPECT_EQ(dos::GetAttributes("T:\\MADE.TXT"), -dos::kFileNotFound);
  EXPECT_EQ(dos::GetAttributes("T:\\long name 99"), 0x20);
  EXPECT_EQ(Names(List("T:\\LONGN~5?", 0)), (Strings{"LONGN~50", "LONGN~51"}));
  EXPECT_EQ(dos::Delete("T:\\LONGN~51"), 0);  // "Long name 99"
  EXPECT_FALSE(t.Exists("Long name 99"));

  t.MakeFile("outside.TXT");  // another program's file
  EXPECT_EQ(dos::GetAttributes("T:\\OUTSIDE.TXT"), 0x20);
  unlink(t.HostPath("outside.TXT").c_str());
  EXPECT_EQ(dos::GetAttributes("T:\\OUTSIDE.TXT"), -dos::kFileNotFound);
  t.MakeFile("Outside.txt");
  EXPECT_EQ(dos::GetAttributes("T:\\OUTSIDE.TXT"), 0x20);
}

// A long name typed in any case finds the first host name of that spelling
// in byte order, also while names of that spelling come and go, through
// the services (which keep what the folder holds without reading it again)
// or behind the program's back.
TEST(Find, LongNamesInAnyCaseFollowTheFolder) {
  TempDrive t;
  t.MakeFile("spelled one.TXT", "lower");
  t.MakeFile("Spelled One.txt", "upper");
  t.MakeFile("spelled two");
  t.MakeFile("Spelled Two");
  auto host = [&](const char* dos) {
    std::string found;
    return dos::HostPath(dos, &found) == 0 ? found : "";
  };
  auto exists = [&](const char* dos) { return dos::GetAttributes(dos) >= 0; };
  EXPECT_EQ(host("T:\\SPELLED ONE.TXT"), t.HostPath("Spelled One.txt"));
  // The first of the two goes: the other is found.
  ASSERT_EQ(dos::Delete("T:\\Spelled One.txt"), 0);
  EXPECT_EQ(host("T:\\SPELLED ONE.TXT"), t.HostPath("spelled one.TXT"));
  // Made again by someone else, it comes first again; renamed away, the
  // other is left.
  t.MakeFile("Spelled One.txt");
  EXPECT_EQ(host("T:\\spelled one.txt"), t.HostPath("Spelled One.txt"));
  ASSERT_EQ(dos::Rename("T:\\Spelled One.txt", "T:\\Spelled Three.txt"), 0);
  EXPECT_EQ(host("T:\\SPELLED ONE.TXT"), t.HostPath("spelled one.TXT"));
  EXPECT_EQ(host("T:\\SPELLED THREE.TXT"), t.HostPath("Spelled Three.txt"));
  // The last of a spelling goes: nothing of it is found (a new file would
  // get the name as typed).
  ASSERT_EQ(dos::Delete("T:\\spelled one.TXT"), 0);
  EXPECT_FALSE(exists("T:\\SPELLED ONE.TXT"));
  EXPECT_EQ(host("T:\\SPELLED ONE.TXT"), t.HostPath("SPELLED ONE.TXT"));
  // The second of two goes: the first stays, until it goes too.
  EXPECT_EQ(host("T:\\SPELLED TWO"), t.HostPath("Spelled Two"));
  ASSERT_EQ(dos::Delete("T:\\spelled two"), 0);
  EXPECT_EQ(host("T:\\SPELLED TWO"), t.HostPath("Spelled Two"));
  ASSERT_EQ(dos::Delete("T:\\SPELLED TWO"), 0);
  EXPECT_EQ(host("T:\\spelled two"), t.HostPath("spelled two"));
  EXPECT_TRUE(exists("T:\\SPELLED THREE.TXT"));
}

// MS-DOS's size field saturates; the size in full comes with the entry.
TEST(Find, SizesBeyond32BitsSaturate) {
  TempDrive t;
  t.MakeFile("huge");
  ASSERT_EQ(truncate(t.HostPath("huge").c_str(), 5000000000LL), 0);  // sparse
  dos::FindData data;
  ASSERT_EQ(dos::FindFirst("T:\\HUGE", 0, &data), 0);
  uint32_t size = data.size;  // a packed field binds to no reference
  EXPECT_EQ(size, 0xFFFFFFFFu);
  EXPECT_EQ(dos::FindEntrySize(data), 5000000000u);
  int handle = dos::Open("T:\\HUGE", dos::kReadOnly);
  EXPECT_EQ(dos::Seek(handle, 0, dos::kFromEnd), 5000000000LL);
  dos::Close(handle);
}

// An archiver stores what the time and date words cannot hold: the
// mtime to the second in any year, and the permission bits (set-user-id
// and the like left out); a link gives its target's.
TEST(Find, AnswersCarryTheHostTimeAndPermissions) {
  TempDrive t;
  // In the order a search answers them; the link is made to the first.
  const struct {
    const char* name;
    bool folder;
    int64_t seconds;
    mode_t mode;
    uint16_t permissions;
  } cases[] = {
      {"ODD", false, 1589623201, 0755, 0755},  // odd seconds
      {"OLD", false, 170856000, 0600, 0600},   // 1975
      {"SETUID", false, 1000000000, 04755, 0755},
      {"STICKY", true, 1262304001, 01777, 0777},
      {"Z_LINK", false, 1589623201, 0755, 0755},
  };
  for (const auto& c : cases) {
    if (std::string_view(c.name) == "Z_LINK") {
      t.MakeLink(c.name, "ODD");
      continue;
    }
    c.folder ? t.MakeFolder(c.name) : t.MakeFile(c.name, "x");
    std::string host = t.HostPath(c.name);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {c.seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    ASSERT_EQ(chmod(host.c_str(), c.mode), 0);
  }
  auto expect = [](const dos::FindData& data, int64_t seconds,
                   uint16_t permissions) {
    int64_t found_seconds = 0;
    uint16_t found_permissions = 0;
    ASSERT_EQ(
        dos::FindEntryUnixStatus(data, &found_seconds, &found_permissions), 0)
        << data.name;
    EXPECT_EQ(found_seconds, seconds) << data.name;
    EXPECT_EQ(found_permissions, permissions) << data.name;
  };
  dos::FindData data;
  ASSERT_EQ(dos::FindFirst("T:\\*.*", dos::kAttrDirectory, &data), 0);
  const dos::FindData first = data;
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_EQ(std::string(data.name), cases[i].name);
    expect(data, cases[i].seconds, cases[i].permissions);
    // A saved answer is looked at again while its search lasts.
    expect(first, cases[0].seconds, cases[0].permissions);
    EXPECT_EQ(dos::FindNext(&data),
              i + 1 < std::size(cases) ? 0 : -dos::kNoMoreFiles);
  }
  int64_t seconds;
  uint16_t permissions;
  EXPECT_EQ(dos::FindEntryUnixStatus(data, &seconds, &permissions),
            -dos::kNoMoreFiles);
  ASSERT_EQ(dos::FindFirst("T:\\old", 0, &data), 0);
  expect(data, cases[1].seconds, cases[1].permissions);
}

// The root of the host holds mount points (/proc at least): a walk sees
// them flagged and does not enter them.
TEST(Find, MountPointsAreFlagged) {
  TempDrive t;
  ASSERT_EQ(dos::MapDrive('U', "/"), 0);
  dos::FindData data;
  ASSERT_EQ(dos::FindFirst("U:\\PROC", 0x10, &data), 0);
  EXPECT_EQ(data.attribute & dos::kAttrDirectory, dos::kAttrDirectory);
  EXPECT_EQ(dos::FindEntryFlags(data), dos::kFindOtherFileSystem);
  ASSERT_EQ(dos::FindFirst("U:\\PROC\\*.*", 0x10, &data), 0);
  EXPECT_STREQ(data.name, ".");
  EXPECT_EQ(dos::FindEntryFlags(data), 0);
  dos::MapDrive('U', "");
}

}  // namespace

