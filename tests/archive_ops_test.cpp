// The archive browser's member commands with the real lha behind the
// recorded children: deleting (the list in step with the file, or read
// again where the file says otherwise), opening a member in the work
// folder, copying members into a new archive; every command line checked
// as the archiver receives it, every result on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_browser.h"
#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "archive/delete_in_step.h"
#include "archive/filter_archive_list.h"
#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dirbrowser/comment_file.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "outside/comment_list.h"
#include "outside/response_file.h"
#include "outside/work_files.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/sjis.h"
#include "startup/assoc_table.h"
#include "startup/environment.h"
#include "startup/main_loop.h"
#include "startup/program_tail.h"
#include "startup/settings_block.h"
#include "tests/support/real_lha.h"

namespace zav {
namespace {

using namespace zav::testing;
using dos::testing::ScriptedChildren;
using dos::testing::StartedChild;
using Argv = std::vector<std::string>;
using Paths = std::vector<std::string>;

constexpr int kLeftToDirectory = 1, kWaiting = -1;
const char* const kResponse = "@T:\\WORK\\ZAV00001\\ZAV_WORK.$$$";

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
std::string MessageRow() { return Trimmed(pc98::RowText(3, 5, 72)); }
// On the screen: in the text VRAM, or written to the display as console
// text after a child had it.
bool VramHas(const std::string& utf8) {
  for (int row = 0; row < 25; ++row)
    if (pc98::RowText(row).find(utf8) != std::string::npos) return true;
  return false;
}
bool ScreenHas(const std::string& utf8) {
  return VramHas(utf8) || sjis::ToUtf8(pc98::headless::ConsoleText()).find(
                              utf8) != std::string::npos;
}

struct ArchiveOps : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetWorkFilesState();
    BrowserOutcome = 0;
    NestedMode = 0;
    PathIsPattern = 2;
    CommentsDirty = 0;
    MarkedCount = 0;
    MarkedBytes = 0;
    MarkedPackedBytes = 0;
    std::strcpy(CurrentPattern, "*.*");
    drive.MakeFolder("WORK");
    drive.MakeFolder("SRC");
    SetWorkDir("T:\\WORK");
    std::strcpy(PagerCommand, "view");
    std::strcpy(EditorCommand, "edit");
    std::string table = BuildAssocTable(ShippedAssociations());
    AssocTable.assign(table.begin(), table.end());
  }
  void TearDown() override {
    ReleaseArchiveBlock();
    LeaveRunWorkDir();
  }

  // The files (host name, contents) packed by the real lha into ARC.LZH at
  // the drive's root, then read as the directory browser hands it over.
  void MakeArchive(const std::map<std::string, std::string>& files) {
    ReleaseArchiveBlock();
    std::remove(drive.HostPath("ARC.LZH").c_str());
    Argv arguments = {"a", "-h2", "T:\\ARC.LZH"};
    for (const auto& [name, contents] : files) {
      drive.MakeFile("SRC/" + name, contents);
      arguments.push_back(name);
    }
    ASSERT_EQ(lha.Run(arguments, drive.HostPath("SRC")), 0) << lha.Output();
    ASSERT_EQ(Open(), 0);
  }
  int Open() {
    std::strcpy(CursorName, "ARC.LZH");
    std::strcpy(CurrentPath, "T:\\ARC.LZH");
    DirPartLength = 3;
    dos::ChangeDirectory("T:\\");
    return ReadArchive();
  }
  // The browser with the keys: its answer, or kWaiting when it waits for
  // a key the script does not hold (the list then as it is).
  int Browse(const std::vector<Key>& keys) {
    Press(keys);
    try {
      return RunArchiveBrowser();
    } catch (const pc98::headless::ScriptExhausted&) {
      return kWaiting;
    }
  }
  Paths Shown() {
    Paths paths;
    for (uint32_t i = 0; i < ArchiveList.shown; ++i)
      paths.push_back(ArchiveList[i].path);
    return paths;
  }
  // Each member's header and data bytes in the archive, by path.
  std::map<std::string, std::string> MemberBytes(const char* archive) {
    std::map<std::string, std::string> members;
    std::vector<ArchiveEntry> records;
    EXPECT_TRUE(ReadArchiveRecords(archive, &records));
    std::string bytes = drive.ReadFile(archive + 3);
    for (const ArchiveEntry& r : records)
      members[r.path] = bytes.substr(r.headerOffset, MemberSpace(r));
    return members;
  }

  dos::testing::TempDrive drive{'T'};
  ScriptedChildren children;
  zav_test::RealLha lha{{{'T', drive.root()}}};
};

std::map<std::string, std::string> TenFiles() {
  std::map<std::string, std::string> files;
  for (int i = 0; i < 10; ++i)
    files["F" + std::to_string(i) + ".TXT"] =
        std::string(100 + 37 * i, static_cast<char>('a' + i));
  return files;
}

// --- D ------------------------------------------------------------------

TEST_F(ArchiveOps, DeletingThreeOfTenKeepsTheListInStep) {
  MakeArchive(TenFiles());
  std::map<std::string, std::string> before = MemberBytes("T:\\ARC.LZH");
  // A comment that a reading of the file would not bring back shows that
  // the list was brought in step rather than read again.
  std::strcpy(ArchiveList[5].comment, "kept");
  children.Answer(lha.Effect());
  EXPECT_EQ(Browse({kDown, kSpace, kSpace, kDown, kSpace, Letter('D'),
                    Letter('Y'), Letter('Y'), kSpace}),
            kWaiting);
  ASSERT_EQ(children.Started().size(), 1u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"LHA", "d", "-p", "T:\\ARC.LZH", " ", kResponse}));
  EXPECT_EQ(children.Started()[0].response_files[0],
            "F1.TXT\r\nF2.TXT\r\nF4.TXT\r\n");
  EXPECT_EQ(Shown(), (Paths{"F0.TXT", "F3.TXT", "F5.TXT", "F6.TXT", "F7.TXT",
                            "F8.TXT", "F9.TXT"}));
  EXPECT_TRUE(ListAgreesWithArchive());
  EXPECT_STREQ(ArchiveList[2].comment, "kept");
  EXPECT_EQ(MarkedCount, 0u);
  EXPECT_EQ(MarkedPackedBytes, 0u);
  EXPECT_FALSE(drive.Exists("WORK/ZAV00001/ZAV_WORK.$$$"));
  // The others are what they were, byte for byte.
  std::map<std::string, std::string> after = MemberBytes("T:\\ARC.LZH");
  ASSERT_EQ(after.size(), 7u);
  for (const auto& [path, bytes] : after) EXPECT_EQ(bytes, before[path]) << path;
}

std::map<std::string, std::string> FiveFiles() {
  return {{"A1.TXT", "a1"}, {"A2.TXT", "a2"}, {"B1.DOC", "b1"},
          {"B2.DOC", "b2"}, {"B3.DOC", "b3"}};
}

// F with the pattern typed over the one offered.
std::vector<Key> NarrowTo(const char* pattern) {
  Press({Letter('F'), {pc98::kScanHomeClr}});
  pc98::headless::PushText(pattern);
  return {kReturn};
}

const std::vector<Key> kDeleteConfirmed = {Letter('D'), Letter('Y'),
                                           Letter('Y'), kSpace};

TEST_F(ArchiveOps, DeletingWhileNarrowedKeepsTheNarrowing) {
  MakeArchive(FiveFiles());
  children.Answer(lha.Effect());
  Press(NarrowTo("*.DOC"));
  EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);
  EXPECT_EQ(Shown(), (Paths{"B2.DOC", "B3.DOC"}));
  EXPECT_EQ(ArchiveList.count, 4u);
  EXPECT_STREQ(ArchivePattern, "*.DOC");
  EXPECT_TRUE(ScreenHas("2/4 Files"));
  EXPECT_TRUE(ListAgreesWithArchive());
}

TEST_F(ArchiveOps, DeletingEveryShownMemberShowsAllAgain) {
  MakeArchive(FiveFiles());
  children.Answer(lha.Effect());
  Press(NarrowTo("*.DOC"));
  Press({kHome});
  EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);  // at message 22's pop-up
  EXPECT_EQ(MessageRow(),
            "検索該当ファイルを全て削除しました｡　全検索に変更します｡");
  MakeArchive(FiveFiles());
  children.Answer(lha.Effect());
  Press(NarrowTo("*.DOC"));
  Press({kHome});
  Press(kDeleteConfirmed);
  EXPECT_EQ(Browse({kSpace}), kWaiting);
  EXPECT_EQ(Shown(), (Paths{"A1.TXT", "A2.TXT"}));
  EXPECT_EQ(ArchiveList.count, 2u);
  EXPECT_STREQ(ArchivePattern, "*.*");
}

TEST_F(ArchiveOps, DeletingEveryMemberLeavesTheArchive) {
  MakeArchive({{"A1.TXT", "a1"}, {"A2.TXT", "a2"}});
  children.Answer(lha.Effect());
  Press({kHome});
  EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);  // at message 21's pop-up
  EXPECT_EQ(MessageRow(), "書庫内ファイルが全て削除されました｡");
  EXPECT_FALSE(drive.Exists("ARC.LZH"));  // lha took the archive with them
  MakeArchive({{"A1.TXT", "a1"}});
  children.Answer(lha.Effect());
  Press(kDeleteConfirmed);
  EXPECT_EQ(Browse({kSpace}), kLeftToDirectory);
}

TEST_F(ArchiveOps, ConfirmationsAndWhenTheFileSaysOtherwise) {
  MakeArchive(FiveFiles());
  // No to either question: nothing runs.
  EXPECT_EQ(Browse({Letter('D'), Letter('N'), Letter('D'), Letter('Y'), kEsc,
                    Letter('D'), Letter('Y'), Letter('N')}),
            kWaiting);
  EXPECT_TRUE(children.Started().empty());
  EXPECT_EQ(pc98::headless::Bells() > 0, true);  // before the second question

  // LHA fails and deletes nothing: the list shows the file, not the marks.
  ReleaseArchiveBlock();
  ASSERT_EQ(Open(), 0);
  children.Answer(1);
  EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);
  EXPECT_EQ(ArchiveList.count, 5u);
  EXPECT_TRUE(ListAgreesWithArchive());

  // The archive was rewritten by someone else after it was read: nothing
  // is handed to LHA, the list is read again from the file.
  ReleaseArchiveBlock();
  ASSERT_EQ(Open(), 0);
  drive.MakeFile("SRC/A1.TXT", "longer than it was");
  ASSERT_EQ(lha.Run({"a", "T:\\ARC.LZH", "A1.TXT"}, drive.HostPath("SRC")),
            0);
  size_t runs = children.Started().size();
  EXPECT_EQ(Browse({Letter('D'), Letter('Y'), Letter('Y')}), kWaiting);
  EXPECT_TRUE(ScreenHas("書庫が読み込んだ後で書き換えられています｡"));
  Press({kSpace});
  EXPECT_EQ(children.Started().size(), runs);
  ReleaseArchiveBlock();
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(ArchiveList.count, 5u);
}

// Edited comments outlive a list read again from the file: an erased one
// stays erased, and each of the members outside the pattern (one of them
// the end sentinel) keeps its own.
TEST_F(ArchiveOps, AListReadAgainKeepsTheEditedComments) {
  std::map<std::string, std::string> files = FiveFiles();
  auto line = [](std::string name, const char* comment) {
    name.resize(80, ' ');
    return name + comment + "\r\n";
  };
  files["_FILES_A.ZAV"] =
      line("B2.DOC", "old comment") + line("_FILES_A.ZAV", "the list's");
  children.Answer(lha.Effect());  // the import of the first reading
  MakeArchive(files);
  // By name: A1.TXT A2.TXT B1.DOC B2.DOC B3.DOC _FILES_A.ZAV.
  Press({Letter('I')});
  pc98::headless::PushText("one");
  Press({kReturn, kDown, Letter('I')});
  pc98::headless::PushText("two");
  Press({kReturn, kDown, kDown, Letter('I'), {pc98::kScanHomeClr}, kReturn,
         kDown, kDown, Letter('I'), {pc98::kScanHomeClr}});
  pc98::headless::PushText("edited list");
  Press({kReturn});
  Press(NarrowTo("*.DOC"));
  children.Answer(1);             // LHA fails: the file is read again
  children.Answer(lha.Effect());  // with its comment list
  EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);
  ASSERT_EQ(ArchiveList.count, 6u);
  std::map<std::string, std::string> comments;
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    comments[ListedPath(i)] = ArchiveList[i].comment;
  EXPECT_EQ(comments, (std::map<std::string, std::string>{
                          {"A1.TXT", "one"},
                          {"A2.TXT", "two"},
                          {"B1.DOC", ""},
                          {"B2.DOC", ""},
                          {"B3.DOC", ""},
                          {"_FILES_A.ZAV", "edited list"}}));
}

TEST_F(ArchiveOps, CommentsEditedInTheArchiveStayInTheArchive) {
  MakeArchive(FiveFiles());
  children.Answer(lha.Effect());  // the export on the way out
  Press({Letter('I')});
  pc98::headless::PushText("a comment");
  EXPECT_EQ(Browse({kReturn, kBs}), kLeftToDirectory);
  ASSERT_EQ(children.Started().size(), 1u);
  std::vector<ArchiveEntry> records;
  ASSERT_TRUE(ReadArchiveRecords("T:\\ARC.LZH", &records));
  EXPECT_EQ(records.back().path, std::string("_FILES_A.ZAV"));
  // The directory list the run goes back to has no comment of its own to
  // write: its next listing leaves the archive's folder as it was.
  SaveEditedComments();
  EXPECT_FALSE(drive.Exists("_FILES.ZAV"));
}

// --- U and X ----------------------------------------------------------

TEST_F(ArchiveOps, ExtractingIntoADirectoryChosenOnTheTree) {
  drive.MakeFolder("OUT");
  drive.MakeFolder("SRC/DOC");
  drive.MakeFolder("SRC/DOC/SUB");
  drive.MakeFile("SRC/C.TXT", "c");
  drive.MakeFile("SRC/DOC/A.TXT", "a");
  drive.MakeFile("SRC/DOC/SUB/B.TXT", "b");
  ASSERT_EQ(lha.Run({"a", "-xr2a1h2z2", "T:\\ARC.LZH", "T:\\SRC\\"},
                    drive.HostPath("")),
            0)
      << lha.Output();
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(ArchiveList.count, 3u);
  // X with two marked: one response file, the directories kept.
  children.Answer(lha.Effect());
  const std::vector<Key> into_out = {Letter('T'), kReturn, kDown, kReturn};
  Press({kDown, kSpace, kSpace, Letter('X')});
  Press(into_out);
  EXPECT_EQ(Browse({kSpace}), kWaiting);
  ASSERT_EQ(children.Started().size(), 1u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"LHA", "e", "-px1m1a1", "T:\\ARC.LZH", "T:\\OUT\\",
                  kResponse}));
  EXPECT_EQ(children.Started()[0].response_files[0],
            "DOC/A.TXT\r\nDOC/SUB/B.TXT\r\n");
  EXPECT_EQ(drive.ReadFile("OUT/DOC/A.TXT"), "a");
  EXPECT_EQ(drive.ReadFile("OUT/DOC/SUB/B.TXT"), "b");
  EXPECT_FALSE(drive.Exists("OUT/C.TXT"));
  EXPECT_FALSE(drive.Exists("WORK/ZAV00001/ZAV_WORK.$$$"));
  EXPECT_EQ(ArchiveList.count, 3u);  // the list is not changed

  // U on the cursor member: its path as the argument, no directories.
  children.Answer(lha.Effect());
  Press({kDown, kDown, Letter('U')});
  Press(into_out);
  EXPECT_EQ(Browse({kSpace}), kWaiting);
  EXPECT_EQ(children.Started()[1].argv,
            (Argv{"LHA", "e", "-px0m1a1", "T:\\ARC.LZH", "T:\\OUT\\",
                  "DOC/SUB/B.TXT"}));
  EXPECT_EQ(drive.ReadFile("OUT/B.TXT"), "b");
  // Cancelled on the tree: nothing runs.
  Press({Letter('X'), Letter('T'), kReturn, kEsc});
  EXPECT_EQ(Browse({}), kWaiting);
  EXPECT_EQ(children.Started().size(), 2u);
}

// --- Names LHA would take for more than the one member -----------------

TEST_F(ArchiveOps, ADeletionNeverTakesAMemberNobodyMarked) {
  // LHA matches names without regard to case: A.TXT would take a.txt.
  // (Our lha leaves such a second member out; archivers on Unix keep it.)
  ASSERT_EQ(ReadBytes(drive, Level2("A.TXT", "", "upper") +
                                 Level2("a.txt", "", "lower") +
                                 Level2("B.TXT", "", "b") + End()),
            0);
  EXPECT_EQ(Browse({Letter('D')}), kWaiting);  // the report's pop-up
  EXPECT_TRUE(ScreenHas("A.TXT  : 大文字小文字だけ違う名前のﾌｧｲﾙまで消えてしまうの(;_;)"));
  EXPECT_TRUE(children.Started().empty());
  // Both marked: both are named, and nothing else.
  EXPECT_EQ(Browse({kSpace, kDown, kSpace, Letter('D'), Letter('Y'),
                    Letter('Y'), kSpace}),
            kWaiting);
  ASSERT_EQ(children.Started().size(), 1u);
  EXPECT_EQ(children.Started()[0].response_files[0], "A.TXT\r\na.txt\r\n");
  // Extracting one of them would bring the other along.
  EXPECT_EQ(Browse({Letter('U')}), kWaiting);
  EXPECT_TRUE(ScreenHas("A.TXT  : 大文字小文字だけ違う名前のﾌｧｲﾙまで解凍してしまうの(;_;)"));
  EXPECT_EQ(children.Started().size(), 1u);

  // Wildcards and line ends in stored paths: refused, whatever is asked.
  struct Case {
    std::string stored;
    std::string shown;
  };
  const Case cases[] = {{"A?.TXT", "A?.TXT"},
                        {"*.TXT", "*.TXT"},
                        {"A\nB.TXT", "A_B.TXT"},
                        {"A\rB.TXT", "A_B.TXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ReleaseArchiveBlock();
    ASSERT_EQ(ReadBytes(drive, Level2(c.stored, "", "x") +
                                   Level2("ZZ.TXT", "", "y") + End()),
              0);
    const size_t runs = children.Started().size();
    for (const std::vector<Key>& keys :
         {std::vector<Key>{Letter('D')}, std::vector<Key>{kSpace, kSpace,
                                                          Letter('D')}}) {
      EXPECT_EQ(Browse(keys), kWaiting);
      EXPECT_TRUE(ScreenHas(c.shown + "  : この名前では ＬＨＡ に渡せないの(;_;)"));
    }
    EXPECT_EQ(children.Started().size(), runs);
  }
}

// A level-0 member of no data with its header checksum, as lha wants it.
std::string Checked(const std::string& name) {
  std::string member = Level0(name, "");
  uint8_t sum = 0;
  for (size_t i = 2; i < member.size(); ++i) sum += member[i];
  member[1] = static_cast<char>(sum);
  return member;
}

TEST_F(ArchiveOps, NamesLhaWouldTakeForASwitchOrAListMeanTheirMemberOnly) {
  // Handed over as they stand, "-c" is a switch (no names left: every
  // member, newer files replaced), "@LIST" the list of names in a file of
  // the current folder, and a blank word is skipped.
  drive.MakeFolder("OUT");
  drive.MakeFile("LIST", "OTHER.TXT\r\nKEEP.TXT\r\n");
  for (const char* name : {"-c", "@LIST", " "}) {
    SCOPED_TRACE(std::string("'") + name + "'");
    ReleaseArchiveBlock();
    ASSERT_EQ(ReadBytes(drive, Checked(name) + Checked("KEEP.TXT") +
                                   Checked("OTHER.TXT") + End()),
              0);
    ASSERT_STREQ(ArchiveList[0].path, name);
    children.Answer(lha.Effect());
    Press({Letter('U'), Letter('T'), kReturn, kDown, kReturn});
    EXPECT_EQ(Browse({kSpace}), kWaiting);
    EXPECT_FALSE(drive.Exists("OUT/KEEP.TXT")) << lha.Output();
    EXPECT_FALSE(drive.Exists("OUT/OTHER.TXT"));
    children.Answer(lha.Effect());
    EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);
    std::vector<ArchiveEntry> left;
    ASSERT_TRUE(ReadArchiveRecords("T:\\ARC.LZH", &left));
    Paths paths;
    for (const ArchiveEntry& entry : left) paths.push_back(entry.path);
    EXPECT_EQ(paths, (Paths{"KEEP.TXT", "OTHER.TXT"})) << lha.Output();
  }
}

TEST_F(ArchiveOps, ACutPathIsHandedOverWhole) {
  const std::string directory = std::string(60, 'D') + "\xFF" +
                                std::string(30, 'E') + "\xFF";
  ASSERT_EQ(ReadBytes(drive, Level2("NAME.TXT", directory, "x") + End()), 0);
  ASSERT_TRUE(ArchiveList[0].flags & kMemberPathAltered);
  children.Answer(0);
  EXPECT_EQ(Browse(kDeleteConfirmed), kWaiting);
  ASSERT_EQ(children.Started().size(), 1u);
  EXPECT_EQ(children.Started()[0].argv.back(),
            std::string(60, 'D') + "/" + std::string(30, 'E') + "/NAME.TXT");
}

// --- G ------------------------------------------------------------------

TEST_F(ArchiveOps, ANewArchiveOfTheMarkedMembers) {
  MakeArchive(TenFiles());
  std::map<std::string, std::string> members = MemberBytes("T:\\ARC.LZH");
  // F1 and F3 marked, in the order on screen.
  Press({kDown, kSpace, kDown, kSpace, Letter('G')});
  pc98::headless::PushText("new");
  EXPECT_EQ(Browse({kReturn, kSpace}), kWaiting);
  EXPECT_EQ(drive.ReadFile("NEW.LZH"),
            members["F1.TXT"] + members["F3.TXT"] + std::string(1, '\0'));
  EXPECT_TRUE(children.Started().empty());  // no LHA
  EXPECT_EQ(std::system(("lhasa t " + drive.HostPath("NEW.LZH") +
                         " >/dev/null 2>&1")
                            .c_str()),
            0);

  // Without marks, the cursor member; an existing name: message 20.
  Press({kDown, kDown, Letter('G')});
  pc98::headless::PushText("ONE.ARC");
  EXPECT_EQ(Browse({kReturn, kSpace}), kWaiting);
  EXPECT_EQ(drive.ReadFile("ONE.ARC"), members["F2.TXT"] + std::string(1, '\0'));
  EXPECT_EQ(MarkedCount, 0u);
  EXPECT_FALSE(ArchiveList[2].flags & kMemberMarked);
  drive.MakeFolder("DIR.LZH");
  for (const char* taken : {"NEW", "ARC.LZH", "DIR.LZH", "BAD*.LZH"}) {
    Press({Letter('G')});
    pc98::headless::PushText(taken);
    EXPECT_EQ(Browse({kReturn}), kWaiting);
    EXPECT_EQ(MessageRow(), "書庫が既に存在するか、書庫名が不適当です｡");
  }
  EXPECT_EQ(drive.ReadFile("NEW.LZH"),
            members["F1.TXT"] + members["F3.TXT"] + std::string(1, '\0'));
  // ESC or an empty name: nothing.
  EXPECT_EQ(Browse({Letter('G'), kEsc, Letter('G'), kReturn}), kWaiting);
}

TEST_F(ArchiveOps, ANewArchiveIsNeverMadeOfBytesThatMoved) {
  MakeArchive(TenFiles());
  // The archive is rewritten meanwhile: F0 grows, everything after moves.
  drive.MakeFile("SRC/F0.TXT", std::string(5000, 'z'));
  ASSERT_EQ(lha.Run({"a", "T:\\ARC.LZH", "F0.TXT"}, drive.HostPath("SRC")),
            0);
  Press({kDown, kSpace, Letter('G')});
  pc98::headless::PushText("NEW");
  EXPECT_EQ(Browse({kReturn}), kWaiting);
  EXPECT_TRUE(ScreenHas("書庫が読み込んだ後で書き換えられています｡"));
  EXPECT_TRUE(ScreenHas("新書庫 生成に失敗しました｡"));
  EXPECT_FALSE(drive.Exists("NEW.LZH"));
}

// --- RETURN, V, E -------------------------------------------------------

std::map<std::string, std::string> OpenFiles() {
  return {{"README.DOC", "the member"}, {"INNER.LZH", "an archive inside"}};
}

TEST_F(ArchiveOps, ViewingMovesAnOlderWorkFileAwayAndBack) {
  MakeArchive(OpenFiles());
  const std::string folder = RunWorkDir();
  ASSERT_EQ(folder, "T:\\WORK\\ZAV00001\\");
  drive.MakeFile("WORK/ZAV00001/README.DOC", "older");
  drive.MakeFile("WORK/ZAV00001/README.000", "oldest");
  children.Answer(lha.Effect());
  std::string during, moved;
  children.Answer([&](const StartedChild&) {
    during = drive.ReadFile("WORK/ZAV00001/README.DOC");
    moved = drive.ReadFile("WORK/ZAV00001/README.001");
    return 0;
  });
  EXPECT_EQ(Browse({kDown, Letter('V')}), kWaiting);
  ASSERT_EQ(children.Started().size(), 2u);
  EXPECT_EQ(children.Started()[0].argv,
            (Argv{"LHA", "e", "-px0m1a1", "T:\\ARC.LZH", folder,
                  "README.DOC"}));
  EXPECT_EQ(children.Started()[1].argv,
            (Argv{"/bin/sh", "-c",
                  "view '" + drive.HostPath("WORK/ZAV00001/README.DOC") +
                      "'"}));
  EXPECT_EQ(during, "the member");
  EXPECT_EQ(moved, "older");
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00001/README.DOC"), "older");
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00001/README.000"), "oldest");
  EXPECT_FALSE(drive.Exists("WORK/ZAV00001/README.001"));
}

TEST_F(ArchiveOps, EveryNumberedNameTakenLeavesTheMemberUnopened) {
  MakeArchive(OpenFiles());
  ASSERT_NE(RunWorkDir(), "");
  drive.MakeFile("WORK/ZAV00001/README.DOC", "older");
  for (int number = 0; number < 256; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "WORK/ZAV00001/README.%03d", number);
    drive.MakeFile(name, "");
  }
  EXPECT_EQ(Browse({kDown, Letter('V')}), kWaiting);
  EXPECT_EQ(MessageRow(), "作業ﾌｧｲﾙが作成できないの(;_;)");
  EXPECT_TRUE(children.Started().empty());
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00001/README.DOC"), "older");
}

TEST_F(ArchiveOps, AnEditedMemberStaysAndTheScreenSaysWhere) {
  MakeArchive(OpenFiles());
  // An editor that changes nothing: the copy goes.
  children.Answer(lha.Effect());
  children.Answer(0);
  EXPECT_EQ(Browse({kDown, Letter('E')}), kWaiting);
  EXPECT_EQ(children.Started()[1].argv[2].substr(0, 5), "edit ");
  EXPECT_FALSE(drive.Exists("WORK/ZAV00001/README.DOC"));
  // One that changes it: the copy stays, and the screen names it.
  children.Answer(lha.Effect());
  children.Answer([&](const StartedChild&) {
    drive.MakeFile("WORK/ZAV00001/README.DOC", "the member, edited");
    return 0;
  });
  EXPECT_EQ(Browse({kDown, Letter('E')}), kWaiting);  // the report's pop-up
  EXPECT_EQ(drive.ReadFile("WORK/ZAV00001/README.DOC"), "the member, edited");
  // In the text VRAM, where the pop-up leaves it: text written straight to
  // the display after the editor is painted over when the pop-up shows the
  // header drawn before it.
  EXPECT_TRUE(VramHas("編集したﾌｧｲﾙは作業用ﾃﾞｨﾚｸﾄﾘに残してあります｡"));
  EXPECT_TRUE(VramHas("T:¥WORK¥ZAV00001¥README.DOC"));
  LeaveRunWorkDir();  // the end of the run keeps the folder that holds it
  EXPECT_TRUE(drive.Exists("WORK/ZAV00001/README.DOC"));
}

TEST_F(ArchiveOps, AnEditedMemberIsKeptAwayFromTheShellsOwnWorkFiles) {
  // The shell writes its response file and its comment list in the work
  // folder and deletes them after use: a member of such a name that was
  // edited is kept under a numbered name instead, where nothing writes.
  MakeArchive({{"ZAV_WORK.$$$", "member one"}, {"_files_a.zav", "member two"}});
  struct Case {
    std::vector<Key> keys;
    const char* member;
    const char* kept;
    bool (*write)(std::string_view);
    void (*remove)();
  };
  const Case cases[] = {
      {{Letter('E')}, "ZAV_WORK.$$$", "ZAV_WORK.000", WriteResponseFile,
       DeleteResponseFile},
      {{kDown, Letter('E')}, "_files_a.zav", "_files_a.000", WriteCommentList,
       DeleteCommentList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    const std::string folder = "WORK/ZAV00001/";
    children.Answer(lha.Effect());
    children.Answer([&](const StartedChild&) {
      drive.MakeFile(folder + c.member, "edited");
      return 0;
    });
    EXPECT_EQ(Browse(c.keys), kWaiting);  // the report's pop-up
    EXPECT_TRUE(VramHas("T:¥WORK¥ZAV00001¥" + std::string(c.kept)));
    // The shell's next use of its own file of that name.
    ASSERT_TRUE(c.write("the shell's own\r\n"));
    c.remove();
    EXPECT_EQ(drive.ReadFile(folder + c.kept), "edited");
  }
}

TEST_F(ArchiveOps, AnArchiveInsideOpensInANestedZav) {
  MakeArchive(OpenFiles());
  children.Answer(lha.Effect());
  std::string copy;
  children.Answer([&](const StartedChild&) {
    copy = drive.ReadFile("WORK/ZAV00001/INNER.LZH");
    return 0;
  });
  EXPECT_EQ(Browse({kReturn}), kWaiting);
  ASSERT_EQ(children.Started().size(), 2u);
  EXPECT_EQ(children.Started()[1].argv,
            (Argv{"/bin/sh", "-c",
                  "zav -n '" + drive.HostPath("WORK/ZAV00001/INNER.LZH") +
                      "'"}));
  EXPECT_EQ(copy, "an archive inside");
  EXPECT_FALSE(drive.Exists("WORK/ZAV00001/INNER.LZH"));
}

TEST_F(ArchiveOps, MembersThatCannotBeOpenedInTheWorkFolder) {
  // LHA fails, or leaves no file: message 4, no command runs.
  MakeArchive(OpenFiles());
  children.Answer(3);
  children.Answer(0);
  EXPECT_EQ(Browse({kDown, Letter('V')}), kWaiting);
  EXPECT_EQ(MessageRow(), "作業ﾌｧｲﾙが作成できないの(;_;)");
  EXPECT_EQ(children.Started().size(), 1u);
  // Names that are no plain file name in the work folder: nothing runs,
  // nothing outside the folder is touched.
  for (const char* name : {"..", "A:B.TXT", "C<D.TXT", "TRAIL."}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(ReadBytes(drive, Level2(name, "", "x") + End()), 0);
    size_t runs = children.Started().size();
    EXPECT_EQ(Browse({Letter('V')}), kWaiting);
    EXPECT_EQ(MessageRow(), "作業ﾌｧｲﾙが作成できないの(;_;)");
    EXPECT_EQ(children.Started().size(), runs);
    ReleaseArchiveBlock();
  }
  // LHA would extract a.txt too and write it under the name asked for.
  ASSERT_EQ(ReadBytes(drive, Level2("a.txt", "", "lower") +
                                 Level2("A.TXT", "", "upper") + End()),
            0);
  const size_t runs = children.Started().size();
  EXPECT_EQ(Browse({Letter('V')}), kWaiting);
  EXPECT_EQ(MessageRow(), "作業ﾌｧｲﾙが作成できないの(;_;)");
  EXPECT_EQ(children.Started().size(), runs);
}

}  // namespace
}  // namespace zav
