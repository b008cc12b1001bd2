#include "archive/archive_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_list.h"
#include "archive/archive_screen.h"
#include "archive/archive_test_support.h"
#include "archive/directory_view.h"
#include "archive/sort_archive_list.h"
#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/header.h"
#include "dirbrowser/directory_browser.h"
#include "dialogs/messages.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "startup/environment.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace testing;
using pc98::RowText;
using Paths = std::vector<std::string>;

constexpr int kLeftToDirectory = 1, kRunEnded = 0, kWaiting = -1;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
uint8_t AttributeAt(int column, int row) {
  return pc98::text_vram.attrs[row * pc98::kColumns + column];
}

std::vector<TestMember> Numbered(int count) {
  std::vector<TestMember> members;
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.TXT", i);
    members.push_back({name, static_cast<uint32_t>(i)});
  }
  return members;
}

struct ArchiveBrowserTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    BrowserOutcome = 0;
    NestedMode = 0;
    PathIsPattern = 2;
    CommentsDirty = 0;
    std::strcpy(CurrentPattern, "*.TXT");
    std::strcpy(CurrentPath, "T:\\ARC.LZH");
    DirPartLength = 3;
    MarkedCount = 0;
    MarkedBytes = 0;
    MarkedPackedBytes = 0;
  }
  void TearDown() override { ReleaseArchiveBlock(); }

  // Runs the browser on the members with the keys: its answer, or
  // kWaiting when it waits for a key the script does not hold (the list
  // and the screen stay as they are).
  int Browse(const std::vector<TestMember>& members,
             const std::vector<Key>& keys = {}) {
    UseMembers(members);
    DrawTitleHeader(Full, kArchiveScheme);  // as the reader leaves it
    Press(keys);
    try {
      return RunArchiveBrowser();
    } catch (const pc98::headless::ScriptExhausted&) {
      return kWaiting;
    }
  }
  std::vector<std::string> Order() {
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < ArchiveList.shown; ++i)
      paths.push_back(ArchiveList[i].path);
    return paths;
  }
  std::vector<uint32_t> Marked() {
    std::vector<uint32_t> marked;
    for (uint32_t i = 0; i < ArchiveList.shown; ++i)
      if (IsMarked(ArchiveList[i])) marked.push_back(i);
    return marked;
  }
};

// --- The screen -------------------------------------------------------------

TEST_F(ArchiveBrowserTest, TheScreenOfAnArchive) {
  const std::string long_path = "SRC/LIB/" + std::string(40, 'X') + "/LONG.C";
  ASSERT_EQ(Browse({{"README.TXT", 1234, 500, 30, " 40.5% 95-05-01 12:34"},
                    {"DOC/A.TXT", 12345678},
                    {long_path}},
                   {kDown, kDown}),
            kWaiting);
  EXPECT_EQ(Trimmed(RowText(6)),
            " 《  ARC.LZH  》  3 Files                      Original  Packed "
            "Date     Time");
  EXPECT_EQ(AttributeAt(3, 6), Settings.COLOR_05 | 0x08);  // underlined
  EXPECT_EQ(AttributeAt(15, 6), Settings.COLOR_05);
  // The cursor member's line on row 3: "..." and the path's last 35 bytes.
  EXPECT_EQ(RowText(3, 3, 38), "..." + long_path.substr(long_path.size() - 35));
  EXPECT_EQ(RowText(3, 43, 13), "      0 Bytes");
  // Nothing is left of DOC/A.TXT's 8-digit size, which ran on by a cell.
  EXPECT_EQ(RowText(3, 56, 1), " ");
  // Sorted by name with directories first (root members, then DOC, then
  // SRC/LIB/...), the cursor on the third.
  EXPECT_EQ(Order(), (Paths{"README.TXT", "DOC/A.TXT", long_path}));
  EXPECT_EQ(AttributeAt(2 + 75, 2), Settings.COLOR_21);
  EXPECT_EQ(RowText(2, 77, 1), "N");
  EXPECT_EQ(pc98::headless::Beeps(), 0);

  ASSERT_EQ(Browse({{"README.TXT", 1234, 500, 30, " 40.5% :1-05-01 12:34"},
                    {"DOC/A.TXT", 123456789}},
                   {kDown}),
            kWaiting);
  EXPECT_EQ(RowText(3, 3, 38), "DOC/A.TXT" + std::string(29, ' '));
  EXPECT_EQ(RowText(3, 43, 35), "120563K Bytes   0.0% 95-05-01 12:34");
  std::string frame_line;
  for (int i = 0; i < 75; ++i) frame_line += "─";
  EXPECT_EQ(RowText(2, 2, 75), frame_line);  // the old indicator is gone
  EXPECT_EQ(RowText(2, 77, 1), "N");

  // One member: no indicator on row 2.
  ASSERT_EQ(Browse({{"ONLY.TXT", 1234, 500, 30, " 40.5% :1-05-01 12:34"}}),
            kWaiting);
  EXPECT_EQ(RowText(2, 2, 76), frame_line + "─");
  EXPECT_EQ(RowText(3, 43, 35), "   1234 Bytes  40.5% 01-05-01 12:34");
}

// --- Leaving ----------------------------------------------------------------

TEST_F(ArchiveBrowserTest, LeavingQuittingAndNestedRuns) {
  struct Case {
    const char* what;
    uint8_t nested, esc_ret, qquit;
    std::vector<Key> keys;
    int answer;
    uint8_t outcome;
  };
  const Case cases[] = {
      {"BS", 0, 0, 0, {kBs}, kLeftToDirectory, 0},
      {"B", 0, 0, 0, {Letter('B')}, kLeftToDirectory, 0},
      {"f1", 0, 0, 0, {{pc98::kScanF1}}, kLeftToDirectory, 0},
      {"ESC with ESC_RET", 0, 1, 0, {kEsc}, kLeftToDirectory, 0},
      {"ESC, no", 0, 0, 0, {kEsc, Letter('N')}, kWaiting, 0},
      {"ESC, yes", 0, 0, 0, {kEsc, Letter('Y')}, kRunEnded, 1},
      {"ESC with QQUIT", 0, 0, 1, {kEsc}, kRunEnded, 1},
      {"Q", 0, 0, 0, {Letter('Q')}, kRunEnded, 1},
      {"f10", 0, 0, 0, {{pc98::kScanF10}}, kRunEnded, 1},
      {"nested BS", 1, 0, 0, {kBs}, kRunEnded, 0},
      {"nested B, f1", 1, 0, 0, {Letter('B'), {pc98::kScanF1}}, kWaiting, 0},
      {"nested ESC with ESC_RET asks", 1, 1, 0, {kEsc, Letter('N')}, kWaiting,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    NestedMode = c.nested;
    Settings.ESC_RET = c.esc_ret;
    Settings.QQUIT = c.qquit;
    EXPECT_EQ(Browse(Numbered(3), c.keys), c.answer);
    EXPECT_EQ(BrowserOutcome, c.outcome);
    EXPECT_EQ(pc98::headless::ScriptLeft(), 0u);
    if (c.answer != kWaiting) {
      EXPECT_EQ(ArchiveList.entries, nullptr);
    }
  }
}

TEST_F(ArchiveBrowserTest, LeavingAnArchiveNamedAtStartListsItsDirectory) {
  PathIsPattern = 0;  // `zav ARC.LZH`
  ASSERT_EQ(Browse(Numbered(2), {kBs}), kLeftToDirectory);
  EXPECT_EQ(PathIsPattern, 1);
  EXPECT_STREQ(CurrentPattern, "*.*");
  // From a listing the pattern stays.
  SetUp();
  ASSERT_EQ(Browse(Numbered(2), {kBs}), kLeftToDirectory);
  EXPECT_STREQ(CurrentPattern, "*.TXT");
}

// --- Cursor and pages ---------------------------------------------------------

TEST_F(ArchiveBrowserTest, CursorKeys) {
  struct Case {
    const char* what;
    int members;
    std::vector<Key> keys;
    uint32_t cursor, top;
    int beeps;
  };
  std::vector<Key> down8(8, kDown), down9(9, kDown), down20(20, kDown);
  auto then = [](std::vector<Key> keys, Key key) {
    keys.push_back(key);
    return keys;
  };
  const Case cases[] = {
      {"UP at the first", 5, {kUp}, 0, 0, 1},
      {"DOWN at the last", 2, {kDown, kDown}, 1, 0, 1},
      {"ROLL DOWN at 8", 30, then(down8, kRollDown), 0, 0, 1},
      {"ROLL DOWN at 9", 30, then(down9, kRollDown), 1, 1, 0},
      {"LEFT as ROLL DOWN", 30, then(down9, kLeft), 1, 1, 0},
      {"ROLL UP", 30, {kRollUp}, 8, 8, 0},
      {"ROLL UP past the end", 30, {kShiftDown, kUp, kRollUp}, 29, 29, 1},
      {"RIGHT pages", 30, {kRight}, 8, 8, 0},
      {"SHIFT+DOWN of 30", 30, {kShiftDown}, 29, 19, 0},
      {"SHIFT+DOWN of 5", 5, {kShiftDown}, 4, 0, 0},
      {"SHIFT+UP", 30, {kShiftDown, kShiftUp}, 0, 0, 0},
      // Down off the page's last line: the top follows one member at a time.
      {"DOWN off the page", 30, down20, 20, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_EQ(Browse(Numbered(c.members), c.keys), kWaiting);
    EXPECT_EQ(ArchiveList.cursor, c.cursor);
    EXPECT_EQ(ArchiveList.top, c.top);
    EXPECT_EQ(pc98::headless::Beeps(), c.beeps);
    char name[16];
    std::snprintf(name, sizeof name, "F%03u.TXT", c.cursor);
    EXPECT_EQ(RowText(CursorRow, 7, 8), name);
    EXPECT_EQ(AttributeAt(7, CursorRow), Settings.COLOR_21);
  }
}

// --- Marks ------------------------------------------------------------------

TEST_F(ArchiveBrowserTest, MarksAndTheirThreeTotals) {
  // 1,000 original bytes in a 40-byte header and 600 packed bytes.
  ASSERT_EQ(Browse({{"A.TXT", 1000, 600, 40}, {"B.TXT", 5, 7, 30}}, {kTab}),
            kWaiting);
  EXPECT_EQ(Marked(), std::vector<uint32_t>{0});
  EXPECT_EQ(MarkedCount, 1u);
  EXPECT_EQ(MarkedBytes, 1000u);
  EXPECT_EQ(MarkedPackedBytes, 640u);
  EXPECT_EQ(RowText(4, 2, 43),
            " ﾏｰｸ :    1 Files       1,000 (P:640) Bytes");
  EXPECT_EQ(ArchiveList.cursor, 0u);  // TAB stays
  EXPECT_EQ(RowText(7, 6, 1), ">");
  EXPECT_EQ(RowText(7, 78, 1), "<");

  // Totals past 4 GiB show in full, in K where the field needs it.
  SetUp();
  ASSERT_EQ(Browse({{"A.TXT", 4000000000u, 3000000000u, 40},
                    {"B.TXT", 4000000000u, 3000000000u, 30}},
                   {kHome}),
            kWaiting);
  EXPECT_EQ(MarkedBytes, 8000000000u);
  EXPECT_EQ(RowText(4, 2, 53),
            " ﾏｰｸ :    2 Files  7,812,500K (P:6,000,000,070) Bytes");

  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<uint32_t> marked;
    uint32_t cursor;
  };
  const Case cases[] = {
      {"SPACE marks and moves on", {kSpace, kSpace}, {0, 1}, 2},
      {"SPACE on the last member stays", {kShiftDown, kSpace}, {9}, 9},
      {"TAB twice unmarks", {kTab, kTab}, {}, 0},
      {"HOME marks every member", {kHome}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {"HOME again clears them", {kHome, kHome}, {}, 0},
      {"SHIFT+HOME inverts",
       {kSpace, kSpace, kSpace, kShiftHome},
       {3, 4, 5, 6, 7, 8, 9},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<TestMember> members = Numbered(10);
    std::reverse(members.begin(), members.end());  // sorted back by name
    ASSERT_EQ(Browse(members, c.keys), kWaiting);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(ArchiveList.cursor, c.cursor);
    uint64_t bytes = 0, space = 0;
    for (uint32_t i : c.marked) {
      bytes += ArchiveList[i].originalSize;
      space += MemberSpace(ArchiveList[i]);
    }
    EXPECT_EQ(MarkedCount, c.marked.size());
    EXPECT_EQ(MarkedBytes, bytes);
    EXPECT_EQ(MarkedPackedBytes, space);
  }
}

// --- Sorting ------------------------------------------------------------------

TEST_F(ArchiveBrowserTest, SortOrders) {
  // Archive order is the order of the list as built; sizes and stamps make
  // each key give its own order.
  const std::vector<TestMember> members = {
      {"DOC/SUB/B.TXT", 1, 0, 30, "  0.0% 95-05-01 12:34"},
      {"Z.C", 30, 0, 30, "  0.0% :1-01-01 00:00"},  // 2001
      {"DOC/A.TXT", 20, 0, 30, "  0.0% 99-12-31 23:59"},
      {"DOC/C.DOC", 2, 0, 30, "  0.0% 80-01-01 00:00"},
      {"A.TXT", 10, 0, 30, "  0.0% 95-05-01 12:35"},
  };
  struct Case {
    const char* what;
    uint8_t directories_first;
    char key;
    Paths order;
    const char* indicator;
  };
  const Case cases[] = {
      // A directory's own members before those of its subdirectories.
      {"name", 0, 'N',
       {"A.TXT", "Z.C", "DOC/A.TXT", "DOC/C.DOC", "DOC/SUB/B.TXT"}, "n"},
      {"extension", 0, 'E',
       {"Z.C", "DOC/C.DOC", "A.TXT", "DOC/A.TXT", "DOC/SUB/B.TXT"}, "e"},
      {"size", 0, 'S',
       {"DOC/SUB/B.TXT", "DOC/C.DOC", "A.TXT", "DOC/A.TXT", "Z.C"}, "s"},
      // 2001 after 1999.
      {"date", 0, 'D',
       {"DOC/C.DOC", "DOC/SUB/B.TXT", "A.TXT", "DOC/A.TXT", "Z.C"}, "d"},
      // Whatever LZH_DIR says.
      {"archive order", 1, 'P',
       {"DOC/SUB/B.TXT", "Z.C", "DOC/A.TXT", "DOC/C.DOC", "A.TXT"}, "P"},
      // Root members first, then each directory, by size within each.
      {"size, directories first", 1, 'S',
       {"A.TXT", "Z.C", "DOC/C.DOC", "DOC/A.TXT", "DOC/SUB/B.TXT"}, "S"},
      // G flips LZH_DIR and sorts again by the key in force (name, from
      // LZH_SORT).
      {"G", 1, 'G',
       {"A.TXT", "Z.C", "DOC/A.TXT", "DOC/C.DOC", "DOC/SUB/B.TXT"}, "n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Settings.LZH_DIR = c.directories_first;
    ASSERT_EQ(Browse(members, {Letter('S'), Letter(c.key)}), kWaiting);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(RowText(2, 2, 1), c.indicator);
    // The separators are slashes again.
    for (uint32_t i = 0; i < ArchiveList.shown; ++i)
      EXPECT_EQ(std::string(ArchiveList[i].path).find_first_of("\x01\x02"),
                std::string::npos);
  }
  EXPECT_EQ(Settings.LZH_DIR, 0);
  EXPECT_EQ(ArchiveSortKey, kSortMembersByName);

  // Sorting keeps the marks and goes home; ESC in the menu changes nothing.
  SetUp();
  ASSERT_EQ(Browse(members, {kDown, kTab, Letter('S'), Letter('P')}), kWaiting);
  EXPECT_EQ(ArchiveList.cursor, 0u);
  EXPECT_EQ(MarkedCount, 1u);
  EXPECT_TRUE(IsMarked(ArchiveList[1]));  // Z.C
  SetUp();
  ASSERT_EQ(Browse(members, {kDown, Letter('S'), kEsc}), kWaiting);
  EXPECT_EQ(ArchiveList.cursor, 1u);
  EXPECT_EQ(ArchiveSortKey, kSortMembersByName);
}

// --- Comments, display, list file -----------------------------------------------

TEST_F(ArchiveBrowserTest, CommentsAreEditedInPlaceOrByPrompt) {
  // The prompt: lower case is kept; ESC keeps the old comment.
  Press({kDown, Letter('I'), kHome});
  pc98::headless::PushText("kept as typed");
  ASSERT_EQ(Browse(Numbered(3), {kReturn}), kWaiting);
  EXPECT_STREQ(ArchiveList[1].comment, "kept as typed");
  EXPECT_EQ(CommentsDirty, 1);

  // In place, from column 46 of the cursor line: RIGHT with LZH_RA while
  // comments are shown, or I.
  for (Key key : {kRight, Letter('I')}) {
    SetUp();
    Settings.PK_DISP = 1;
    Settings.LZH_RA = 1;
    std::vector<TestMember> members = Numbered(3);
    members[1].comment = "x";
    Press({kDown, key, {pc98::kScanHomeClr}});
    pc98::headless::PushText("Second");
    ASSERT_EQ(Browse(members, {kReturn}), kWaiting);
    EXPECT_STREQ(ArchiveList[1].comment, "Second");
    EXPECT_EQ(CursorRow, 8);
    EXPECT_EQ(RowText(8, 46, 6), "Second");
    EXPECT_EQ(CommentsDirty, 1);
  }
  // ESC stores nothing.
  SetUp();
  ASSERT_EQ(Browse(Numbered(3), {Letter('I'), Letter('A'), kEsc}), kWaiting);
  EXPECT_STREQ(ArchiveList[0].comment, "");
  EXPECT_EQ(CommentsDirty, 0);
}

TEST_F(ArchiveBrowserTest, SizesOrCommentsAndTheListFile) {
  ASSERT_EQ(Browse({{"A.TXT", 1, 1, 30, "  0.0% 95-05-01 12:34", "hello"}},
                   {{pc98::kScan1, '1'}}),
            kWaiting);
  EXPECT_EQ(Settings.PK_DISP, 1);
  EXPECT_EQ(Trimmed(RowText(6, 45, 35)), "Comment");
  EXPECT_EQ(RowText(7, 46, 5), "hello");

  dos::testing::TempDrive drive('T');
  SetWorkDir("T:\\");
  SetUp();
  ASSERT_EQ(Browse(Numbered(2), {Letter('P')}), kWaiting);
  EXPECT_EQ(drive.ReadFile("LZH_TREE.ZAV").size(), 79u + 2 + 2 * 80);
}

// --- Patterns and the command line ---------------------------------------------

std::vector<TestMember> TwelveMembers() {
  std::vector<TestMember> members;
  for (const char* path :
       {"A.TXT", "B.DOC", "SRC/MAIN.C", "MAIN.C", "SRC/UTIL.C", "SRC/UTIL.H",
        "DOC/readme.txt", "DOC/C.DOC", "X", "Y.TX", "Z.TXT", "W.BAK"})
    members.push_back({path, 100});
  return members;
}

void Answer(const char* text) {
  Press({kHome});
  pc98::headless::PushText(text);
  Press({kReturn});
}

TEST_F(ArchiveBrowserTest, NarrowingByAPattern) {
  // Three of twelve match *.TXT, a lower-case name among them; the marks
  // made before are cleared, the cursor goes home.
  Press({kDown, kSpace, Letter('F')});
  Answer("*.txt");
  ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
  EXPECT_EQ(Order(), (Paths{"A.TXT", "Z.TXT", "DOC/readme.txt"}));
  EXPECT_EQ(ArchiveList.shown, 3u);
  EXPECT_EQ(ArchiveList.count, 12u);
  EXPECT_STREQ(ArchivePattern, "*.TXT");
  EXPECT_EQ(RowText(6, 1, 27), "《  ARC.LZH  》  3/12 Files");
  EXPECT_EQ(MarkedCount, 0u);
  for (uint32_t i = 0; i < 12; ++i) EXPECT_FALSE(IsMarked(ArchiveList[i]));
  // The list ends at the third: its sentinel is in place, the byte it held
  // kept; the others are flagged.
  EXPECT_EQ(ArchiveList[3].path[0], '\0');
  EXPECT_NE(SavedSentinelByte, '\0');
  for (uint32_t i = 3; i < 12; ++i)
    EXPECT_TRUE(ArchiveList[i].flags & kMemberHidden) << i;
  EXPECT_EQ(Trimmed(RowText(11)), "");  // the page: two roots, DOC, readme

  // A pattern that matches nothing: message 23, the list kept; an empty
  // answer is "*.*" and widens it again.
  SetUp();
  Press({Letter('F')});
  Answer("*.txt");
  Press({Letter('F')});
  Answer("*.NONE");
  Press({kSpace});  // the wait pop-up
  ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
  EXPECT_EQ(LastMessage, 23);
  EXPECT_EQ(ArchiveList.shown, 3u);
  EXPECT_STREQ(ArchivePattern, "*.TXT");
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_FALSE(ArchiveList[i].flags & kMemberHidden) << i;
  EXPECT_EQ(ArchiveList[3].path[0], '\0');
  SetUp();
  Press({Letter('F')});
  Answer("*.txt");
  Press({Letter('F')});
  Answer("");
  ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
  EXPECT_EQ(ArchiveList.shown, 12u);
  EXPECT_EQ(RowText(6, 1, 25), "《  ARC.LZH  》  12 Files");
  const Paths order = Order();
  std::set<std::string> all(order.begin(), order.end());
  EXPECT_EQ(all.size(), 12u);
  EXPECT_EQ(ArchiveList[12].path[0], '\0');
}

TEST_F(ArchiveBrowserTest, MarkingByAPatternAddsMarks) {
  struct Case {
    std::vector<const char*> patterns;
    Paths marked;
  };
  const Case cases[] = {
      // A member in a directory is matched with its directory in front:
      // *.C by its extension, MAIN.C not.
      {{"*.C"}, {"MAIN.C", "SRC/MAIN.C", "SRC/UTIL.C"}},
      {{"MAIN.C"}, {"MAIN.C"}},
      // Nothing counted twice; the lower-case name matches too.
      {{"*.TXT", "*.TXT"}, {"A.TXT", "DOC/readme.txt", "Z.TXT"}},
      {{"X", "*.BAK"}, {"W.BAK", "X"}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const char* pattern : c.patterns) {
      Press({{pc98::kScanPadStar, '*'}});
      Answer(pattern);
    }
    ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
    Paths marked;
    for (uint32_t i : Marked()) marked.push_back(ArchiveList[i].path);
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, c.marked) << c.patterns[0];
    EXPECT_EQ(MarkedCount, c.marked.size());
    EXPECT_EQ(MarkedBytes, 100 * c.marked.size());
    EXPECT_EQ(MarkedPackedBytes, 30 * c.marked.size());
  }
  // SHIFT + ':' is the main keyboard's '*'; ':' alone does nothing.
  SetUp();
  Press({{pc98::kScanColon, ':'}, {pc98::kScanColon, '*', true}});
  Answer("*.DOC");
  ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
  EXPECT_EQ(MarkedCount, 2u);
}

TEST_F(ArchiveBrowserTest, ATypedCommandRunsAndTheListStays) {
  dos::testing::TempDrive drive('T');
  dos::testing::ScriptedChildren children;
  Press({kDown, kSpace, Letter('H')});
  pc98::headless::PushText("ls -l");
  Press({kReturn, kSpace});
  ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
  ASSERT_EQ(children.Started().size(), 1u);
  EXPECT_EQ(children.Started()[0].argv.back(), "ls -l");
  EXPECT_EQ(ArchiveList.cursor, 2u);
  EXPECT_EQ(MarkedCount, 1u);
  EXPECT_EQ(RowText(1, 3, 24), "Archive File: T:¥ARC.LZH");
  EXPECT_EQ(RowText(6, 1, 2), "《");
  // ESC runs nothing.
  SetUp();
  Press({{pc98::kScanShiftF1 + 7, 0, true}, kEsc});
  ASSERT_EQ(Browse(TwelveMembers()), kWaiting);
  EXPECT_EQ(children.Started().size(), 1u);
}

TEST_F(ArchiveBrowserTest, AResizeLaysThePageOutAgain) {
  std::vector<Key> keys(20, kDown);
  Press(keys);
  pc98::headless::PushResize(40);
  ASSERT_EQ(Browse(Numbered(60)), kWaiting);
  EXPECT_EQ(ScreenLastRow, 38);
  EXPECT_EQ(ArchiveList.cursor, 20u);
  EXPECT_EQ(RowText(CursorRow, 7, 8), "F020.TXT");
  // 31 lines a page from the same top.
  EXPECT_EQ(RowText(7, 7, 8), "F005.TXT");
  EXPECT_EQ(RowText(37, 7, 8), "F035.TXT");
  EXPECT_NE(RowText(39).find("V:閲覧"), std::string::npos);
}

}  // namespace
}  // namespace zav
