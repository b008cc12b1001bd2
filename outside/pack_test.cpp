#include "outside/pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "dirbrowser/marks.h"
#include "outside/work_files.h"
#include "platform/msdos/console.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "startup/environment.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace zav::testing;
using dos::testing::ScriptedChildren;
using dos::testing::StartedChild;
using Argv = std::vector<std::string>;

const char* const kResponse = "@T:\\WORK\\ZAV00001\\ZAV_WORK.$$$";

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
std::string MessageRow() { return Trimmed(pc98::RowText(3, 5, 70)); }

// A work file's contents, "" when it is not there.
std::string WorkFile(const char* name) {
  std::string path = WorkFilePath(name);
  int handle = dos::Open(path.c_str(), dos::kReadOnly);
  if (handle < 0) return "";
  std::string text(4096, '\0');
  long got = dos::Read(handle, text.data(), text.size());
  dos::Close(handle);
  text.resize(got < 0 ? 0 : got);
  return text;
}
bool WorkFileThere(const char* name) {
  return dos::GetAttributes(WorkFilePath(name).c_str()) >= 0;
}

// The name typed over whatever the archive-name prompt offers.
void TypeName(const char* name) {
  Press({{pc98::kScanHomeClr}});
  pc98::headless::PushText(name);
  Press({kReturn});
}

struct PackTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetWorkFilesState();
    drive.MakeFolder("WORK");
    SetWorkDir("T:\\WORK");
    std::strcpy(LhaSwitchesAll, "-xr2a1h2z2");
    std::strcpy(LhaSwitchesMarked, "-a1h2z2");
    drive.MakeFolder("SRC");
    drive.MakeFile("SRC/README.TXT", "read me");
    drive.MakeFile("SRC/B.DOC", "b");
    drive.MakeFile("SRC/MAKEFILE", "m");
    drive.MakeFolder("SRC/SUB");
    List();
  }
  void TearDown() override {
    ReleaseListBlock();
    LeaveRunWorkDir();
  }

  void List() {
    std::strcpy(CurrentPath, "T:\\SRC\\*.*");
    DirPartLength = 7;
    CursorName[0] = '\0';
    ReReadList();
  }
  int IndexOf(const char* name) {
    for (int i = 0; i < FileList.count; ++i)
      if (std::strcmp(FileList[i].name, name) == 0) return i;
    ADD_FAILURE() << name << " is not listed";
    return 0;
  }
  void CursorOn(const char* name) { Cursor = IndexOf(name); }
  void Mark(const char* name) { ToggleMark(IndexOf(name)); }

  // Runs the command with the keys; false when it waits for more keys.
  bool Pack(const std::vector<Key>& keys) {
    Press(keys);
    try {
      PackMarkedFiles();
      return true;
    } catch (const pc98::headless::ScriptExhausted&) {
      return false;
    }
  }

  dos::testing::TempDrive drive{'T'};
  ScriptedChildren children;
};

TEST_F(PackTest, TheCursorFileWithEachMethodAndTheDefaultName) {
  struct Case {
    const char* cursor;
    Key method;
    uint8_t lzh_name;
    const char* offered;
    const char* letter;
  };
  const Case cases[] = {
      {"README.TXT", Letter('A'), 0, "README.LZH", "a"},
      {"README.TXT", Letter('M'), 0, "README.LZH", "m"},
      {"B.DOC", Letter('U'), 0, "B.LZH", "u"},
      {"B.DOC", Letter('F'), 0, "B.LZH", "f"},  // the menu's hidden key
      {"MAKEFILE", Letter('A'), 0, "MAKEFILE", "a"},  // no dot: as it is
      {"README.TXT", Letter('A'), 1, "", "a"},  // LZH_NAME
  };
  const int region_top = dos::ScrollRegionTop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    Settings.LZH_NAME = c.lzh_name;
    List();
    CursorOn(c.cursor);
    std::string offered;
    children.Answer([&](const StartedChild&) {
      offered = InputBuffer;  // the prompt's answer, as confirmed
      return 0;
    });
    ASSERT_TRUE(Pack({c.method, kReturn, kSpace}));
    EXPECT_EQ(offered, c.offered);
    const StartedChild& run = children.Started().back();
    EXPECT_EQ(run.argv, (Argv{"LHA", c.letter, "-a1h2z2", c.offered, kResponse}));
    EXPECT_EQ(run.cwd, drive.HostPath("SRC"));
    ASSERT_EQ(run.response_files.size(), 1u);
    EXPECT_EQ(run.response_files[0], std::string(c.cursor) + "\r\n");
    // The work file is gone, the list read again with the cursor on the
    // same name (still there after "m" here: the stand-in moved nothing).
    EXPECT_FALSE(WorkFileThere(kResponseFileName));
    EXPECT_EQ(dos::ScrollRegionTop(), region_top);
    EXPECT_STREQ(FileList[Cursor].name, c.cursor);
    EXPECT_EQ(MarkedCount, 0u);
  }
}

TEST_F(PackTest, MarkedFilesInListOrderAndTheCommentListOfMethodA) {
  Mark("README.TXT");
  Mark("B.DOC");
  std::strcpy(FileList[IndexOf("README.TXT")].comment, "説明書"_sj);
  std::string comments;
  children.Answer([&](const StartedChild&) {
    comments = WorkFile("_FILES_A.ZAV");
    return 0;
  });
  CursorOn("MAKEFILE");
  ASSERT_TRUE(Pack({Letter('A'), kReturn, kSpace}));
  const StartedChild& run = children.Started().back();
  EXPECT_EQ(run.argv, (Argv{"LHA", "a", "-a1h2z2", "MAKEFILE", kResponse}));
  // The marked names in list order, then the comment list's path.
  EXPECT_EQ(run.response_files[0],
            std::string(IndexOf("B.DOC") < IndexOf("README.TXT")
                            ? "B.DOC\r\nREADME.TXT\r\n"
                            : "README.TXT\r\nB.DOC\r\n") +
                "T:\\WORK\\ZAV00001\\_FILES_A.ZAV\r\n");
  EXPECT_EQ(comments, "README.TXT" + std::string(70, ' ') + "説明書"_sj +
                          "\r\n_FILES_A.ZAV" + std::string(68, ' ') +
                          "コメント・ファイル (ZAV用)"_sj + "\r\n");
  EXPECT_FALSE(WorkFileThere("_FILES_A.ZAV"));
  EXPECT_FALSE(WorkFileThere(kResponseFileName));
  EXPECT_EQ(MarkedCount, 0u);  // the re-read cleared the marks

  // The other methods carry no comments: the two names alone.
  for (Key method : {Letter('M'), Letter('U'), Letter('F')}) {
    List();
    Mark("README.TXT");
    Mark("B.DOC");
    std::strcpy(FileList[IndexOf("README.TXT")].comment, "説明書"_sj);
    children.Answer([&](const StartedChild&) {
      EXPECT_FALSE(WorkFileThere("_FILES_A.ZAV"));
      return 0;
    });
    ASSERT_TRUE(Pack({method, kReturn, kSpace}));
    EXPECT_EQ(children.Started().back().response_files[0].size(),
              std::string("README.TXT\r\nB.DOC\r\n").size());
  }
}

// The comment list names each file as the archive stores it, so that the
// archive browser gives the comment to its member: the host name where
// Shift-JIS spells it, else the DOS name (the alias the list shows).
TEST_F(PackTest, TheCommentListNamesFilesAsTheArchiveStoresThem) {
  struct Case {
    const char* host_name;
    const char* stored;  // nullptr: the DOS name
  };
  const Case cases[] = {
      {"notes.txt", "notes.txt"},
      {"a long name.txt", "a long name.txt"},
      {"日本語の名前.txt", "日本語の名前.txt"},
      {"café.txt", nullptr},  // Shift-JIS has no é
  };
  drive.MakeFolder("HOST");
  for (const Case& c : cases)
    drive.MakeFile(std::string("HOST/") + c.host_name, "x");
  std::strcpy(CurrentPath, "T:\\HOST\\*.*");
  DirPartLength = 8;
  ReReadList();
  std::vector<std::string> lines;
  for (const Case& c : cases) {
    for (int i = 0; i < FileList.count; ++i) {
      std::string host;
      std::string path = std::string("T:\\HOST\\") + FileList[i].name;
      if (dos::HostPath(path.c_str(), &host) != 0 ||
          host != drive.HostPath(std::string("HOST/") + c.host_name))
        continue;
      ToggleMark(i);
      std::strcpy(FileList[i].comment, "c");
      std::string stored =
          c.stored != nullptr ? sjis::FromUtf8(c.stored) : FileList[i].name;
      lines.push_back(stored + std::string(80 - stored.size(), ' ') + "c\r\n");
    }
  }
  ASSERT_EQ(lines.size(), std::size(cases));
  std::string comments;
  children.Answer([&](const StartedChild&) {
    comments = WorkFile("_FILES_A.ZAV");
    return 0;
  });
  ASSERT_TRUE(Pack({Letter('A'), kReturn, kSpace}));
  for (const std::string& line : lines)
    EXPECT_NE(("\n" + comments).find("\n" + line), std::string::npos)
        << line << "in\n" << comments;
}

TEST_F(PackTest, ArchiveNamesReachLhaAsOneArgumentAsTyped) {
  // No shell: blanks, quotes and shell syntax are the name's own; ASCII
  // letters are upper-cased by the prompt; 60 bytes are the most it takes.
  const std::string sixty(60, 'n');
  struct Case {
    std::string typed;
    std::string archive;
  };
  const Case cases[] = {{"my arc.lzh", "MY ARC.LZH"},
                        {"$(touch pwned);`id`'x\".lzh", "$(TOUCH PWNED);`ID`'X\".LZH"},
                        {"日本語の書庫.lzh", "日本語の書庫.LZH"},
                        {"C:\\書庫\\A.LZH", "C:\\書庫\\A.LZH"},
                        {sixty + "tail", std::string(60, 'N')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    List();
    CursorOn("README.TXT");
    Press({Letter('A')});
    TypeName(c.typed.c_str());
    Press({kSpace});
    ASSERT_TRUE(Pack({}));
    EXPECT_EQ(children.Started().back().argv[3], c.archive);
  }
  EXPECT_FALSE(drive.Exists("SRC/PWNED"));
}

TEST_F(PackTest, PAndF2OfTheDirectoryBrowser) {
  for (Key key : {Letter('P'), Key{pc98::kScanF1 + 1}}) {
    Press({kHome, key, Letter('A'), kReturn, kSpace});
    EXPECT_THROW(RunDirectoryBrowser("T:\\SRC\\*.*", 0),
                 pc98::headless::ScriptExhausted);
  }
  ASSERT_EQ(children.Started().size(), 2u);
  EXPECT_EQ(children.Started()[1].response_files[0].size(),
            std::string("B.DOC\r\nMAKEFILE\r\nREADME.TXT\r\n").size());
}

TEST_F(PackTest, ThingsThatStopTheCommand) {
  // On a directory with nothing marked: nothing at all.
  CursorOn("SUB\\");
  ShowMessage(10);
  ASSERT_TRUE(Pack({}));
  EXPECT_EQ(LastMessage, 10);

  // ESC at the method menu, and at the archive-name prompt: nothing runs,
  // no work file is left, the temporary mark is gone, message 10 again.
  CursorOn("README.TXT");
  ASSERT_TRUE(Pack({kEsc}));
  ASSERT_TRUE(Pack({Letter('A'), kEsc}));
  EXPECT_TRUE(children.Started().empty());
  EXPECT_FALSE(WorkFileThere(kResponseFileName));
  EXPECT_EQ(LastMessage, 10);
  for (int i = 0; i < FileList.count; ++i) EXPECT_FALSE(IsMarked(FileList[i]));

  // The archiver cannot be started: message 7, and the pop-up still waits.
  children.Missing("LHA");
  children.Missing("lha");
  EXPECT_FALSE(Pack({Letter('A'), kReturn}));
  EXPECT_EQ(LastMessage, 7);
}

TEST_F(PackTest, WorkFilesThatCannotBeMadeGiveMessage4) {
  SetWorkDir("T:\\GONE");  // the work directory is missing
  CursorOn("README.TXT");
  EXPECT_FALSE(Pack({Letter('A')}));
  EXPECT_EQ(MessageRow(), "作業ﾌｧｲﾙが作成できないの(;_;)");
  Press({kSpace});
  ASSERT_TRUE(Pack({Letter('A'), kSpace}));
  EXPECT_EQ(LastMessage, 10);
  EXPECT_TRUE(children.Started().empty());
  EXPECT_FALSE(IsMarked(FileList[Cursor]));
  EXPECT_EQ(MarkedCount, 0u);
}

TEST_F(PackTest, TheArchiverRunsBelowTheShortHeader) {
  CursorOn("README.TXT");
  int console_row = -1, region_top = -1;
  std::string row2;
  children.Answer([&](const StartedChild&) {
    console_row = dos::ConsoleCursorRow();
    region_top = dos::ScrollRegionTop();
    row2 = pc98::RowText(2, 0, 2);
    dos::ConsoleWrite("LHA's own report\r\n");
    return 2;  // a failure of its own: not looked at
  });
  const int top_before = dos::ScrollRegionTop();
  EXPECT_FALSE(Pack({Letter('A'), kReturn}));  // the pop-up waits
  EXPECT_EQ(console_row, 2);
  EXPECT_EQ(region_top, 5);
  EXPECT_EQ(row2, "└─");
  // Its output is still on the screen under the pop-up.
  // From row 2 on, over the frame's edge.
  EXPECT_EQ(pc98::RowText(2, 0, 17), "LHA's own report─");
  EXPECT_NE(dos::ScrollRegionTop(), top_before);  // until the key
}

struct DirectoryCase {
  uint8_t dir_pack;
  const char* path;  // InputBuffer as the tree leaves it
  const char* typed;
  Argv argv;
};

TEST_F(PackTest, AWholeDirectoryFromTheTree) {
  const DirectoryCase cases[] = {
      {0, "A:\\WORK\\SRC\\*.*", "ARC",
       {"LHA", "a", "-xr2a1h2z2", "A:\\WORK\\SRC\\ARC", "A:\\WORK\\SRC\\"}},
      {1, "A:\\WORK\\SRC\\*.*", "ARC",
       {"LHA", "a", "-xr2a1h2z2", "A:\\WORK\\SRC\\ARC", "A:\\WORK\\", "SRC"}},
      {1, "A:\\*.*", "ARC", {"LHA", "a", "-xr2a1h2z2", "A:\\ARC", "A:\\"}},
      {0, "A:\\*.*", "ARC", {"LHA", "a", "-xr2a1h2z2", "A:\\ARC", "A:\\"}},
      // A drive or a directory in the name: used as typed.
      {1, "A:\\WORK\\SRC\\*.*", "B:ARC.LZH",
       {"LHA", "a", "-xr2a1h2z2", "B:ARC.LZH", "A:\\WORK\\", "SRC"}},
      {0, "A:\\WORK\\SRC\\*.*", "\\TMP\\ARC",
       {"LHA", "a", "-xr2a1h2z2", "\\TMP\\ARC", "A:\\WORK\\SRC\\"}},
      // Shift-JIS whose second byte is a backslash (表 = 95 5C) is no
      // directory separator.
      {1, "A:\\表\\*.*", "表", {"LHA", "a", "-xr2a1h2z2", "A:\\表\\表", "A:\\", "表"}},
      // A name LHA would read as switches or a response file's.
      {1, "A:\\WORK\\-C\\*.*", "ARC",
       {"LHA", "a", "-xr2a1h2z2", "A:\\WORK\\-C\\ARC", "A:\\WORK\\", ".\\-C"}},
      {1, "A:\\WORK\\@X\\*.*", "ARC",
       {"LHA", "a", "-xr2a1h2z2", "A:\\WORK\\@X\\ARC", "A:\\WORK\\", ".\\@X"}},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.path);
    Settings.DIR_PACK = c.dir_pack;
    std::strcpy(InputBuffer, sjis::FromUtf8(c.path).c_str());
    Press({Letter('A')});
    TypeName(c.typed);
    Press({kSpace});
    EXPECT_EQ(PackWholeDirectory(), 0);
    Argv argv = children.Started().back().argv;
    EXPECT_EQ(argv, c.argv);
  }
  // An empty name runs LHA with an empty archive argument.
  Settings.DIR_PACK = 0;
  std::strcpy(InputBuffer, "A:\\WORK\\*.*");
  Press({Letter('U'), kReturn, kSpace});
  EXPECT_EQ(PackWholeDirectory(), 0);
  EXPECT_EQ(children.Started().back().argv,
            (Argv{"LHA", "u", "-xr2a1h2z2", "A:\\WORK\\", "A:\\WORK\\"}));
  // Cancelled at the menu or at the prompt: nothing runs.
  size_t runs = children.Started().size();
  Press({kEsc});
  EXPECT_NE(PackWholeDirectory(), 0);
  EXPECT_EQ(MessageRow(),
            " 凍 結 処 理      表示ﾃﾞｨﾚｸﾄﾘ以下の全ての ﾌｧｲﾙ が対象で～～す｡");
  Press({Letter('A'), kEsc});
  EXPECT_NE(PackWholeDirectory(), 0);
  EXPECT_EQ(children.Started().size(), runs);
}

}  // namespace
}  // namespace zav
