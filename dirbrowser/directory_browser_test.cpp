#include "dirbrowser/directory_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/menus.h"
#include "dialogs/prompts.h"
#include "dirbrowser/browser_listing.h"
#include "dirbrowser/browser_screen.h"
#include "dirbrowser/browser_test_support.h"
#include "dirbrowser/list_test_support.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/files.h"
#include "platform/msdos/scripted_children.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "startup/assoc_table.h"
#include "startup/environment.h"
#include "startup/main_loop.h"
#include "startup/program_tail.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace pc98;
using namespace zav::testing;
using dos::testing::TempDrive;
using Names = std::vector<std::string>;

// --- Keys --------------------------------------------------------------

// F with a new answer typed over the offered pattern.
void ListPattern(const char* answer) {
  Press({Letter('F'), {kScanHomeClr}});
  headless::PushText(answer);
  Press({kReturn});
}

// --- The screen --------------------------------------------------------

TEST_F(BrowserTest, ARootInTwoColumns) {
  MakeFile("A.COM", "12345");
  MakeFile("README.TXT", std::string(1234, 'r'));
  MakeFile("RO.TXT");
  ASSERT_EQ(dos::SetAttributes("T:\\RO.TXT", 0x01), 0);
  drive.MakeFolder("SUB");
  EXPECT_FALSE(Browse());

  EXPECT_EQ(DirPartLength, 3);
  EXPECT_EQ(PathIsPattern, 2);
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_STREQ(CurrentPattern, "*.*");
  EXPECT_EQ(RowText(1, 3, 20), "Archive File: T:¥*.*");
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_EQ(RowText(5, 0, 12), "     4 Files");
  EXPECT_EQ(Trimmed(RowText(5, 12, 41)), "");
  EXPECT_EQ(RowText(5, 53, 11), " Page : 1/1");
  EXPECT_EQ(RowText(5, 70, 8), "Sort : P");
  // No ".." in a root; directories first, then MS-DOS's order.
  EXPECT_EQ(Trimmed(RowText(6, 0, 23)), "  SUB¥            <DIR>");
  EXPECT_EQ(Row(7), "  A       .COM        5 95-05-01 12:34");
  EXPECT_EQ(Row(8), "  README  .TXT     1234 95-05-01 12:34");
  EXPECT_EQ(Row(9), "  RO      .TXT        0 95-05-01 12:34");
  EXPECT_EQ(Row(10), "");
  // The cursor entry's size on row 3.
  EXPECT_EQ(RowText(3, 54, 8), "   <DIR>");
  // Mark column, name colours: cursor directory reversed, files, read-only.
  EXPECT_EQ(AttributeAt(1, 7), 0x01);
  EXPECT_EQ(AttributeAt(2, 6), 0xA1 ^ 0x04);
  EXPECT_EQ(AttributeAt(2, 7), 0xC1);
  EXPECT_EQ(AttributeAt(2, 9), 0x81);
  EXPECT_NE(Row(24).find("L:装置"), std::string::npos);

  Press({kDown, kDown});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(RowText(3, 54, 24), "    1234  95-05-01 12:34");
  EXPECT_EQ(AttributeAt(54, 3), 0xC1);
  EXPECT_EQ(AttributeAt(2, 8), 0xC1 ^ 0x04);
  EXPECT_EQ(AttributeAt(2, 6), 0xA1);
}

TEST_F(BrowserTest, ColumnKeysAndTheLayoutOfEachMode) {
  MakeFiles(40);
  MakeFile("README.TXT", std::string(1234, 'r'));  // entry 40
  // The cursor on entry 40 (row 6 + 40 mod 17 = 12); the page follows it.
  struct Case {
    Key key;
    int mode;
    int column;
    std::string entry;
  };
  const Case cases[] = {
      {{kScan1, '1'},
       1,
       1,
       " README  .TXT     1234 95-05-01 12:34:56    " + std::string(33, ' ')},
      {{kScan1 + 1, '2'}, 2, 1, " README  .TXT     1234 95-05-01 12:34"},
      {{kScan1 + 2, '3'}, 3, 57, " README  .TXT     1234"},
      {{kScan1 + 4, '5'}, 5, 33, " README  .TXT "},
  };
  for (const Case& c : cases) {
    SetUp();
    Settings.MODE = c.mode == 2 ? 5 : 2;
    EXPECT_FALSE(BrowseWith({kLast, c.key}));
    EXPECT_EQ(Settings.MODE, c.mode);
    EXPECT_EQ(Cursor, 40);
    int width = static_cast<int>(c.entry.size());
    EXPECT_EQ(RowText(12, c.column, width), c.entry) << c.mode;
    EXPECT_EQ(Trimmed(RowText(12, c.column + width, 80 - c.column - width)), "")
        << c.mode;
  }
  SetUp();
  EXPECT_FALSE(BrowseWith({kDown}));
  EXPECT_EQ(RowText(6, 1, 37), " F000    .TXT        0 95-05-01 12:34");
  EXPECT_EQ(RowText(6, 41, 37), " F017    .TXT        0 95-05-01 12:34");

  const std::pair<Key, int> twins[] = {
      {{kScanSlash, '/'}, 1}, {{kScanPadSlash, '/'}, 1}, {{kScanPad1, '1'}, 1},
      {{kScanPad2, '2'}, 2},  {{kScanPad3, '3'}, 3},     {{kScanPad5, '5'}, 5}};
  for (auto [key, mode] : twins) {
    SetUp();
    Settings.MODE = mode == 2 ? 5 : 2;
    EXPECT_FALSE(BrowseWith({key}));
    EXPECT_EQ(Settings.MODE, mode) << int{key.scan};
  }

  // One column: the comment from column 45, in 33 columns.
  SetUp();
  Settings.MODE = 1;
  EXPECT_FALSE(Browse());
  std::strcpy(FileList[6].comment, "コメントです"_sj);
  DrawPage();
  EXPECT_EQ(RowText(12, 45, 13), "コメントです ");
}

TEST_F(BrowserTest, ThreeColumnsStartAtColumns1_29And57) {
  MakeFiles(40);
  Settings.MODE = 3;
  EXPECT_FALSE(Browse());
  EXPECT_EQ(RowText(6, 1, 28), " F000    .TXT        0      ");
  EXPECT_EQ(RowText(6, 29, 28), " F017    .TXT        0      ");
  EXPECT_EQ(RowText(6, 57, 22), " F034    .TXT        0");
  EXPECT_EQ(RowText(11, 57, 22), " F039    .TXT        0");
  EXPECT_EQ(Trimmed(RowText(12, 57, 22)), "");
}

TEST_F(BrowserTest, SizesTooWideForEightColumnsShowInKilobytes) {
  // Files of 4 GiB and more with their real sizes (MS-DOS's find data
  // saturates at 4,294,967,295), in sparse files.
  const std::pair<off_t, const char*> cases[] = {
      {99999999, "99999999"},
      {100000000, "  97656K"},
      {4294967295, "4194303K"},
      {5000000000, "4882812K"},
      {off_t{5} << 40, "5242880M"},
  };
  for (auto [size, shown] : cases) {
    std::filesystem::remove_all(drive.HostPath("BIG"));
    drive.MakeFile("BIG");
    ASSERT_EQ(truncate(drive.HostPath("BIG").c_str(), size), 0);
    SetUp();
    EXPECT_FALSE(Browse());
    EXPECT_EQ(RowText(6, 14, 9), " " + std::string(shown)) << size;
    EXPECT_EQ(RowText(3, 54, 8), shown);
  }
}

// Sizes past 4 GiB order the list and add to the marks in full; the total
// too long for its field is shown in kilobytes.
TEST_F(BrowserTest, FilesOf4GiBAndMoreSortAndMarkInFull) {
  const std::pair<const char*, off_t> files[] = {
      {"SIX.DAT", 6000000000}, {"FIVE.DAT", 5000000000}, {"SMALL.DAT", 10}};
  for (auto [name, size] : files) {
    drive.MakeFile(name);
    ASSERT_EQ(truncate(drive.HostPath(name).c_str(), size), 0);
  }
  EXPECT_FALSE(BrowseWith({Letter('S'), Letter('S'), kSpace, kSpace}));
  EXPECT_EQ(ListNames(), (Names{"SMALL.DAT", "FIVE.DAT", "SIX.DAT"}));
  EXPECT_EQ(MarkedBytes, 5000000010u);
  EXPECT_EQ(RowText(4, 2, 36), " ﾏｰｸ :    2 Files  4,882,812K Bytes ");
}

// A pattern that matches nothing, such as the start in a new account's home
// of dotfiles only, shows the empty folder and waits for keys.
TEST_F(BrowserTest, AHomeOfDotfilesOnlyListsAsEmpty) {
  drive.MakeFile(".bashrc");
  drive.MakeFile(".profile");
  EXPECT_FALSE(Browse());
  EXPECT_EQ(BrowserOutcome, 0);
  EXPECT_EQ(RowText(6, 2, 23), " ファイルがないの (^^; ");
  EXPECT_EQ(RowText(5, 0, 12), "     0 Files");
  EXPECT_STREQ(CurrentPattern, "*.*");
  EXPECT_NE(Row(24).find("L:装置"), std::string::npos);
  // The keys of the empty list act: Q quits with exit code 0.
  EXPECT_TRUE(BrowseWith({Letter('Q')}));
  EXPECT_EQ(BrowserOutcome, 1);
}

// The page field keeps a blank before "Sort" however many pages there
// are; a read that stopped at the capacity says so on the count line.
TEST_F(BrowserTest, CountLineOfHugeLists) {
  std::vector<TestEntry> entries(17 * 1234);
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i].name = "F" + std::to_string(i);
  UseList(entries);
  Settings.MODE = 1;
  Cursor = static_cast<int>(entries.size()) - 1;
  ListCut = true;
  FullRedraw();
  EXPECT_EQ(RowText(5, 0, 80),
            "     20978 Files (more not listed)                   Page : "
            "1234/1234 Sort : P  ");
  ListCut = false;
}

// --- Moving and paging -------------------------------------------------

TEST_F(BrowserTest, PagesOfEightyFiveEntriesInFiveColumns) {
  MakeFiles(86);
  Settings.MODE = 5;
  EXPECT_FALSE(Browse());
  EXPECT_EQ(PageSize(), 85);
  EXPECT_EQ(RowText(5, 53, 11), " Page : 1/2");
  EXPECT_EQ(RowText(22, 65, 14), " F084    .TXT ");

  struct Case {
    std::vector<Key> keys;
    int cursor;
    int beeps;
  };
  const Case cases[] = {
      {{kRollUp}, 85, 0},
      {{kRollUp, kRollUp}, 85, 1},
      {{kRollDown}, 0, 1},
      {{kRollUp, kRollDown}, 0, 0},
      {{kUp}, 84, 0},  // round within the page
      {{kUp, kDown}, 0, 0},
      {{kShiftDown}, 85, 0},
      {{kShiftDown, kShiftDown}, 85, 0},
      {{kShiftDown, kShiftUp}, 0, 0},
      {{kRollUp, kDown}, 85, 0},
      {{kLast}, 85, 0},
      {{kLast, kFirst}, 0, 0},
      {{kPeriod, kDown, kComma}, 1, 0},  // without SHIFT: nothing
      {{kRight}, 17, 0},
      {{kLeft}, 68, 0},
      {{kRollUp, kLeft}, 85, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Settings.MODE = 5;
    EXPECT_FALSE(BrowseWith(c.keys));
    EXPECT_EQ(Cursor, c.cursor) << c.keys.size() << " keys";
    EXPECT_EQ(headless::Beeps(), c.beeps) << c.cursor;
    const char* page = c.cursor < 85 ? " Page : 1/2" : " Page : 2/2";
    EXPECT_EQ(RowText(5, 53, 11), page);
  }
  // The second page holds the last entry alone, highlighted.
  EXPECT_EQ(RowText(6, 1, 14), " F085    .TXT ");
  EXPECT_EQ(Trimmed(RowText(7)), "");
}

TEST_F(BrowserTest, LeftAndRightBetweenColumns) {
  MakeFiles(20);  // two columns: 17 and 3 entries
  struct Case {
    int mode;
    std::vector<Key> keys;
    int cursor;
  };
  const Case cases[] = {
      {2, {kRight}, 17},
      {2, {kDown, kDown, kRight}, 19},
      {2, {kDown, kDown, kDown, kRight}, 3},  // past the last: first column
      {2, {kRight, kDown, kRight}, 1},
      {2, {kLeft}, 17},
      {2, {kDown, kDown, kDown, kLeft}, 3},  // no entry further right
      {2, {kRight, kLeft}, 0},
      {1, {kRight}, 0},
      {1, {kLeft}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Settings.MODE = static_cast<uint8_t>(c.mode);
    EXPECT_FALSE(BrowseWith(c.keys));
    EXPECT_EQ(Cursor, c.cursor) << c.mode << " " << c.keys.size();
  }
}

// --- The terminal's size ------------------------------------------------

// 100 files in two columns, the cursor on entry 40, then the terminal
// changes size while the browser waits.
TEST_F(BrowserTest, AResizeLaysThePageOutAgainAroundTheCursorEntry) {
  MakeFiles(100);
  const std::vector<Key> to_entry_40 = {kShiftDown, kDown, kDown, kDown,
                                        kDown,      kDown, kDown};
  Press(to_entry_40);
  headless::PushResize(40);
  EXPECT_FALSE(Browse());
  // 32 list rows, 64 entries a page: entry 40 heads row 14 of the second
  // column on page 1, the labels below row 38.
  EXPECT_EQ(ScreenLastRow, 38);
  EXPECT_EQ(DialogTopRow, 17);
  EXPECT_EQ(Cursor, 40);
  EXPECT_EQ(RowText(5, 53, 11), " Page : 1/2");
  EXPECT_EQ(RowText(14, 41, 13), " F040    .TXT");
  EXPECT_EQ(AttributeAt(42, 14), 0xC1 ^ 0x04);
  EXPECT_EQ(RowText(37, 41, 13), " F063    .TXT");
  EXPECT_EQ(RowText(39, 4, 6), "L:装置");
  EXPECT_EQ(RowText(1, 3, 20), "Archive File: T:¥*.*");

  SetUp();
  Press(to_entry_40);
  headless::PushResize(40);
  headless::PushResize(25);
  Press({kDown});  // and the keys act on the new page
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ScreenLastRow, 23);
  EXPECT_EQ(Cursor, 41);
  EXPECT_EQ(RowText(5, 53, 11), " Page : 2/3");
  EXPECT_EQ(RowText(13, 1, 13), " F041    .TXT");
  EXPECT_EQ(RowText(24, 4, 6), "L:装置");
  // The label row was a list row of the taller screen: nothing of its
  // entries stays beside the labels.
  EXPECT_EQ(RowText(24, 0, 4), "    ");
  EXPECT_EQ(RowText(24, 77, 3), "   ");
}

TEST_F(BrowserTest, AResizeUnderAPopUpIsTakenWhenItCloses) {
  MakeFiles(3);
  Press({Letter('S')});
  headless::PushResize(30);
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ScreenLastRow, 23);  // the menu's rows are the old layout's
  EXPECT_NE(RowText(10).find("[ ソート ]"), std::string::npos);

  SetUp();
  Press({Letter('S')});
  headless::PushResize(30);
  Press({kEsc});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ScreenLastRow, 28);
  EXPECT_EQ(RowText(10).find("[ ソート ]"), std::string::npos);
  EXPECT_EQ(RowText(29, 4, 6), "L:装置");
  EXPECT_EQ(Row(6), "  F000    .TXT        0 95-05-01 12:34");
}

// --- Marks ---------------------------------------------------------------

TEST_F(BrowserTest, MarksTotalsAndTheStatusRow) {
  drive.MakeFolder("SUB");
  MakeFile("A", std::string(100, 'a'));
  MakeFile("B", std::string(2000, 'b'));
  MakeFile("C", "ccc");
  struct Case {
    std::vector<Key> keys;
    Names marked;
    int cursor;
  };
  const Case cases[] = {
      // SPACE on a directory marks nothing but still moves down.
      {{kSpace, kSpace, kTab}, {"A", "B"}, 2},
      {{kDown, kDown, kDown, kSpace}, {"C"}, 0},  // DOWN round the page
      {{kHome}, {"A", "B", "C"}, 0},
      {{kHome, kHome}, {}, 0},
      {{kDown, kTab, kShiftHome}, {"B", "C"}, 1},
      {{kDown, kTab, kHome}, {}, 1},
      {{kDown, kTab, kTab}, {}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(BrowseWith(c.keys));
    Names marked;
    uint64_t bytes = 0;
    for (int i = 0; i < FileList.count; ++i) {
      if (!IsMarked(FileList[i])) continue;
      marked.push_back(FileList[i].name);
      bytes += FileList[i].size;
      EXPECT_EQ(RowText(6 + i, 1, 1), ">");
      EXPECT_EQ(AttributeAt(1, 6 + i), 0xE1);
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(MarkedCount, c.marked.size());
    EXPECT_EQ(MarkedBytes, bytes);
    EXPECT_EQ(Cursor, c.cursor);
  }
  SetUp();
  EXPECT_FALSE(Browse());
  const std::string frame_edge = RowText(4);
  EXPECT_FALSE(BrowseWith({kSpace, kSpace, kTab}));
  EXPECT_EQ(RowText(4, 2, 36), " ﾏｰｸ :    2 Files       2,100 Bytes ");
  EXPECT_EQ(AttributeAt(2, 4), 0xC1);
  EXPECT_EQ(RowText(4, 38, 6), RowText(4, 70, 6));  // the edge's line
  EXPECT_FALSE(BrowseWith({kHome, kHome}));
  EXPECT_EQ(RowText(4), frame_edge);  // no marks: the frame's edge again
}

// --- Sorting ---------------------------------------------------------------

TEST_F(BrowserTest, SortMenuSetsTheOrderAndTheSortLetter) {
  MakeFile("B.TXT", "bbb");
  MakeFile("A.DOC", "a");
  MakeFile("C", "cc");
  drive.MakeFolder("SUB");
  struct Case {
    std::vector<Key> keys;
    Names order;
    std::string letter;
  };
  const Case cases[] = {
      {{}, {"SUB\\", "A.DOC", "B.TXT", "C"}, "P"},
      {{Letter('S'), Letter('N')}, {"SUB\\", "A.DOC", "B.TXT", "C"}, "N"},
      {{Letter('S'), Letter('E')}, {"SUB\\", "C", "A.DOC", "B.TXT"}, "E"},
      {{Letter('S'), Letter('S')}, {"SUB\\", "A.DOC", "C", "B.TXT"}, "S"},
      // SHIFT+f7, G: SEL_DIR off, the size order stays in force.
      {{FunctionKey(7, true), Letter('G')},
       {"SUB\\", "A.DOC", "C", "B.TXT"},
       "s"},
      {{Letter('S'), kEsc}, {"SUB\\", "A.DOC", "C", "B.TXT"}, "s"},
      {{Letter('S'), Letter('P')}, {"A.DOC", "B.TXT", "C", "SUB\\"}, "p"},
  };
  for (const Case& c : cases) {
    uint8_t sort = Settings.SEL_SORT, directories = Settings.SEL_DIR;
    SetUp();
    Settings.SEL_SORT = sort;
    Settings.SEL_DIR = directories;
    Press({kDown, kDown});
    EXPECT_FALSE(BrowseWith(c.keys));
    EXPECT_EQ(ListNames(), c.order) << c.letter;
    EXPECT_EQ(RowText(5, 70, 8), "Sort : " + c.letter);
    EXPECT_EQ(Cursor, 2);  // the index stays, not the entry
  }
}

// --- Patterns --------------------------------------------------------------

TEST_F(BrowserTest, PatternsStayForLaterListingsPlainNamesDoNot) {
  MakeFile("A.TXT");
  MakeFile("B.TXT");
  MakeFile("README.DOC");
  drive.MakeFolder("SUB");
  MakeFile("SUB/C.TXT");
  MakeFile("SUB/D.DOC");

  ListPattern("*.txt");
  EXPECT_FALSE(Browse("T:\\SUB\\"));
  EXPECT_STREQ(CurrentPath, "T:\\SUB\\*.TXT");
  EXPECT_STREQ(CurrentPattern, "*.TXT");
  EXPECT_EQ(ListNames(), Names{"C.TXT"});  // ".." does not match *.TXT
  EXPECT_EQ(Row(5).substr(0, 12), "     1 Files");

  // A plain name lists that one entry; the pattern stays for what follows.
  SetUp();
  ListPattern("*.txt");
  ListPattern("d.doc");
  EXPECT_FALSE(Browse("T:\\SUB\\"));
  EXPECT_EQ(ListNames(), Names{"D.DOC"});
  EXPECT_STREQ(CurrentPattern, "*.TXT");
  SetUp();
  ListPattern("*.txt");
  ListPattern("d.doc");
  Press({kBs});
  EXPECT_FALSE(Browse("T:\\SUB\\"));
  EXPECT_STREQ(CurrentPath, "T:\\*.TXT");
  EXPECT_EQ(ListNames(), (Names{"A.TXT", "B.TXT"}));

  SetUp();
  ListPattern("readme.doc");
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ListNames(), Names{"README.DOC"});
  EXPECT_STREQ(CurrentPattern, "*.*");

  SetUp();
  ListPattern("");  // empty: everything
  EXPECT_FALSE(Browse("*.TXT"));
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(FileList.count, 4);

  SetUp();
  Press({Letter('F'), {kScanHomeClr}});
  headless::PushText("*.doc");
  Press({kEsc});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(CurrentPath, "T:\\*.*");

  // A pattern reaching into another directory lists that directory.
  SetUp();
  ListPattern("sub\\*.doc");
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(CurrentPath, "T:\\SUB\\*.DOC");
  EXPECT_EQ(DirPartLength, 7);
  EXPECT_STREQ(CurrentPattern, "*.DOC");
}

// --- Directories -------------------------------------------------------

TEST_F(BrowserTest, ParentRootAndSubdirectoryPlaceTheCursor) {
  drive.MakeFolder("A");
  drive.MakeFolder("A/B");
  drive.MakeFolder("A/C");
  MakeFile("A/B/X");
  drive.MakeFolder("Z");
  struct Case {
    const char* start;
    std::vector<Key> keys;
    const char* path;
    int dir_length;
    const char* cursor_on;
  };
  const Case cases[] = {
      {"T:\\A\\B\\", {kReturn}, "T:\\A\\*.*", 5, "B\\"},  // RETURN on ".."
      {"T:\\A\\B\\", {kBs}, "T:\\A\\*.*", 5, "B\\"},
      {"T:\\A\\B\\", {kBs, kBs}, "T:\\*.*", 3, "A\\"},
      {"T:\\A\\B\\", {kYen}, "T:\\*.*", 3, "A\\"},
      {"T:\\A\\", {kReturn}, "T:\\*.*", 3, "A\\"},
      {"T:\\", {kBs}, "T:\\*.*", 3, "A\\"},  // nothing at a root
      {"T:\\", {kDown, kYen}, "T:\\*.*", 3, "Z\\"},
      {"T:\\", {kReturn}, "T:\\A\\*.*", 5, "..\\"},
      {"T:\\A\\", {kDown, kDown, kReturn}, "T:\\A\\C\\*.*", 7, "..\\"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(BrowseWith(c.keys, c.start));
    EXPECT_STREQ(CurrentPath, c.path) << c.start;
    EXPECT_EQ(DirPartLength, c.dir_length) << c.start;
    EXPECT_STREQ(FileList[Cursor].name, c.cursor_on) << c.start;
    EXPECT_EQ(headless::Beeps(), 0);
  }
  // The listed directory is MS-DOS's current one.
  std::string current;
  dos::GetCurrentDirectory(0, &current);
  EXPECT_EQ(current, "A\\C");
}

TEST_F(BrowserTest, AnEmptyListingAcceptsOnlyItsKeys) {
  drive.MakeFolder("SUB");
  MakeFile("SUB/X.TXT");
  ListPattern("*.xyz");
  EXPECT_FALSE(Browse("T:\\SUB\\*.*"));
  EXPECT_EQ(RowText(6, 2, 23), " ファイルがないの (^^; ");
  EXPECT_EQ(AttributeAt(2, 6), 0xC1 | 0x04);
  EXPECT_EQ(Row(5), "     0 Files");
  EXPECT_EQ(FileList.entries, nullptr);
  const std::vector<std::string> empty = Screen();

  // Keys that need entries, the sort menu, marks, columns: nothing.
  SetUp();
  ListPattern("*.xyz");
  Press({kSpace,
         kTab,
         kDown,
         kUp,
         kRollUp,
         kReturn,
         kHome,
         Letter('S'),
         Letter('J'),
         Letter('G'),
         {kScan1, '1'},
         {kScan1 + 4, '5'},
         Letter('D'),
         Letter('C'),
         Letter('V')});
  EXPECT_FALSE(Browse("T:\\SUB\\*.*"));
  EXPECT_EQ(Screen(), empty);
  EXPECT_EQ(headless::Beeps(), 0);

  // BS, F and Q act.
  SetUp();
  ListPattern("*.xyz");
  Press({kBs});
  EXPECT_FALSE(Browse("T:\\SUB\\*.*"));
  EXPECT_STREQ(CurrentPath, "T:\\*.XYZ");
  SetUp();
  ListPattern("*.xyz");
  ListPattern("*.*");
  EXPECT_FALSE(Browse("T:\\SUB\\*.*"));
  EXPECT_EQ(ListNames(), (Names{"..\\", "X.TXT"}));
  SetUp();
  ListPattern("*.xyz");
  EXPECT_TRUE(BrowseWith({Letter('Q')}, "T:\\SUB\\*.*"));
  EXPECT_EQ(BrowserOutcome, 1);
}

TEST_F(BrowserTest, AFolderThatVanishesBetweenTwoReads) {
  drive.MakeFolder("SUB");
  MakeFile("SUB/ARC.LZH");
  EXPECT_TRUE(BrowseWith({kDown, kReturn}, "T:\\SUB\\"));
  EXPECT_STREQ(CurrentPath, "T:\\SUB\\ARC.LZH");
  std::filesystem::remove_all(drive.HostPath("SUB"));
  // Back from the archive: the folder is gone.
  EXPECT_FALSE(Browse(CurrentPath, 1));
  EXPECT_EQ(RowText(6, 2, 23), " ファイルがないの (^^; ");
  Press({kBs});
  EXPECT_FALSE(Browse(CurrentPath, 1));
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
}

TEST_F(BrowserTest, PathsThatWouldNotFitAreRefused) {
  std::string host, dos = "T:\\";
  for (int level = 1; level <= 9; ++level) {
    std::string name = "LEVEL00" + std::to_string(level);
    host += (host.empty() ? "" : "/") + name;
    drive.MakeFolder(host);
    if (level < 9) dos += name + "\\";
  }
  // Eight levels and *.* take 78 bytes; a ninth level would take 87.
  EXPECT_FALSE(BrowseWith({kDown, kReturn}, dos.c_str()));
  EXPECT_EQ(std::string(CurrentPath), dos + "*.*");
  EXPECT_EQ(headless::Beeps(), 1);

  // Started there, it says why it cannot list it.
  SetUp();
  std::string too_long = dos + "LEVEL009\\*.*";
  EXPECT_TRUE(Browse(too_long.c_str()));
  EXPECT_EQ(BrowserOutcome, 2);
  EXPECT_EQ(Trimmed(RowText(3, 5, 60)),
            " ﾃﾞｨﾚｸﾄﾘが深すぎて、ＤＯＳのﾊﾟｽにならないの(;_;)");
}

// --- Start paths, archives, leaving ------------------------------------------

TEST_F(BrowserTest, StartPaths) {
  MakeFile("ARC.LZH", std::string(77, 'a'));
  MakeFile("DOC.TXT", "doc");
  drive.MakeFolder("SUB");
  MakeFile("SUB/X.TXT");
  TempDrive lone('U');
  lone.MakeFile("ONE.LZH");
  dos::SetCurrentDrive('T' - 'A');
  struct Case {
    const char* path;
    bool left;
    uint8_t outcome;
    const char* current_path;
    uint64_t size;        // of the file opened as an archive
    const char* message;  // on row 3
  };
  const char* kNotFound = " 書庫が見つかりません｡";
  const char* kNotReady = "ドライブの準備がまだみたいだネ！？";
  const Case cases[] = {
      {"ARC.LZH", true, 0, "T:\\ARC.LZH", 77, nullptr},
      {"arc", true, 0, "T:\\ARC.LZH", 77, nullptr},  // tried with .LZH
      {"DOC.TXT", true, 0, "T:\\DOC.TXT", 3, nullptr},
      {"*.TXT", false, 0, "T:\\*.TXT", 0, nullptr},
      {"SUB", false, 0, "T:\\SUB\\*.*", 0, nullptr},  // a single directory
      {"SUB\\..", false, 0, "T:\\*.*", 0, nullptr},
      // A directory holding one file lists it.
      {"U:\\", false, 0, "U:\\*.*", 0, nullptr},
      {"NONE.TXT", true, 2, "T:\\NONE.TXT", 0, kNotFound},
      {"NONE", true, 2, "T:\\NONE.LZH", 0, kNotFound},
      // A pattern matching nothing is an empty listing (a home of
      // dotfiles), not a failure.
      {"*.XYZ", false, 0, "T:\\*.XYZ", 0, nullptr},
      {"Q:\\", true, 2, "Q:", 0, kNotReady},
      {"Q:ARC", true, 2, "Q:", 0, kNotReady},
  };
  for (const Case& c : cases) {
    SetUp();
    dos::SetCurrentDrive('T' - 'A');
    dos::ChangeDirectory("T:\\");
    MarkedBytes = 1;
    EXPECT_EQ(Browse(c.path), c.left) << c.path;
    EXPECT_EQ(BrowserOutcome, c.outcome) << c.path;
    EXPECT_STREQ(CurrentPath, c.current_path) << c.path;
    if (c.message != nullptr) {
      EXPECT_EQ(Message(), c.message) << c.path;
    }
    if (c.left && c.outcome == 0) {
      EXPECT_STREQ(CursorName, CurrentPath + 3);
      EXPECT_EQ(MarkedBytes, c.size) << c.path;
    }
  }
  // The header of a drive that is not ready shows no free space.
  EXPECT_EQ(Row(1).find("Free:"), std::string::npos);
  SetUp();
  Browse("*.*");
  EXPECT_NE(Row(1).find("Free:"), std::string::npos);
}

TEST_F(BrowserTest, AStartPatternTooLongForThePatternLeavesItAsItWas) {
  MakeFile("ABCDEFGH.TXT");
  MakeFile("OTHER.TXT");
  EXPECT_FALSE(Browse("ABCDEFGH*.TXTX"));  // matched as ABCDEFGH.TXT
  EXPECT_EQ(ListNames(), Names{"ABCDEFGH.TXT"});
  EXPECT_STREQ(CurrentPattern, "*.*");
  // Also when it matches nothing and the empty folder is shown.
  SetUp();
  EXPECT_FALSE(Browse("NOTHING*.TXTXYZ"));
  EXPECT_EQ(FileList.count, 0);
  EXPECT_STREQ(CurrentPattern, "*.*");
}

TEST_F(BrowserTest, OpeningArchivesAndComingBack) {
  MakeFile("ARC.LZH", std::string(77, 'a'));
  MakeFile("README.TXT", "12345");
  drive.MakeFolder("SUB");
  struct Case {
    std::vector<Key> keys;
    const char* name;
    uint32_t size;
  };
  const Case cases[] = {
      {{kDown, kReturn}, "ARC.LZH", 77},
      {{kDown, kDown, Letter('J')}, "README.TXT", 5},
      {{kDown, kDown, {kScanShiftF1, 0, true}}, "README.TXT", 5},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_TRUE(BrowseWith(c.keys));
    EXPECT_EQ(BrowserOutcome, 0);
    EXPECT_EQ(CurrentPath, std::string("T:\\") + c.name);
    EXPECT_STREQ(CursorName, c.name);
    EXPECT_EQ(MarkedBytes, c.size);
    EXPECT_EQ(FileList.entries, nullptr);  // the block is given back
    // Back from the archive browser: the cursor on the archive.
    EXPECT_FALSE(Browse(CurrentPath, 1));
    EXPECT_STREQ(CurrentPath, "T:\\*.*");
    EXPECT_STREQ(FileList[Cursor].name, c.name);
  }
  // J on a directory, RETURN on another file: the browser stays.
  SetUp();
  EXPECT_FALSE(BrowseWith({Letter('J')}));
  SetUp();
  std::string table = BuildAssocTable(ShippedAssociations());
  AssocTable.assign(table.begin(), table.end());
  std::strcpy(PagerCommand, "view");
  {
    dos::testing::ScriptedChildren children;
    EXPECT_FALSE(BrowseWith({kDown, kDown, kReturn}));
    ASSERT_EQ(children.Started().size(), 1u);
    EXPECT_EQ(children.Started()[0].argv,
              (Names{"/bin/sh", "-c", "view 'README.TXT'"}));
  }

  // With a pattern in effect it is listed again when coming back.
  SetUp();
  ListPattern("*.lzh");
  Press({kReturn});
  EXPECT_TRUE(Browse());
  EXPECT_FALSE(Browse(CurrentPath, 1));
  EXPECT_STREQ(CurrentPath, "T:\\*.LZH");
  EXPECT_STREQ(FileList[Cursor].name, "ARC.LZH");

  // A start path that named the archive itself has no listing to go back
  // to.
  SetUp();
  EXPECT_TRUE(Browse("ARC.LZH"));
  EXPECT_TRUE(Browse(CurrentPath, 1));
  EXPECT_EQ(BrowserOutcome, 2);
  EXPECT_EQ(Message(), " 書庫が見つかりません｡");
}

TEST_F(BrowserTest, QuittingWithAndWithoutTheQuestion) {
  MakeFile("A");
  struct Case {
    uint8_t qquit;
    std::vector<Key> keys;
    bool left;
  };
  const Case cases[] = {
      {0, {Letter('Q')}, true},
      {0, {FunctionKey(10)}, true},
      {0, {kEsc, Letter('N')}, false},
      {0, {kEsc, kEsc}, false},
      {0, {kEsc, Letter('Y')}, true},
      {0, {kEsc, kReturn}, true},
      {1, {kEsc}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Settings.QQUIT = c.qquit;
    EXPECT_EQ(BrowseWith(c.keys), c.left);
    EXPECT_EQ(BrowserOutcome, c.left ? 1 : 0);
    if (c.left) {
      // The header alone stays, for the farewell.
      EXPECT_EQ(Row(5), "");
      EXPECT_EQ(Row(6), "");
      EXPECT_EQ(FileList.entries, nullptr);
    }
  }
  SetUp();
  EXPECT_FALSE(BrowseWith({kEsc}));
  EXPECT_NE(Row(DialogTopRow + 1).find(sjis::ToUtf8(QuitQuestion())),
            std::string::npos);
}

TEST_F(BrowserTest, LowerCaseNamesAndHalfWidthGlyphs) {
  MakeFile("README.TXT");
  drive.MakeFolder("SUB");
  EXPECT_FALSE(BrowseWith({Letter('G')}));
  EXPECT_EQ(Settings.CRT_KO, 1);
  EXPECT_EQ(RowText(1, 17, 6), "t:¥*.*");
  EXPECT_EQ(Trimmed(RowText(6, 0, 23)), "  sub¥            <dir>");
  EXPECT_EQ(RowText(7, 0, 15), "  readme  .txt ");
  EXPECT_STREQ(FileList[1].name, "README.TXT");  // only the display changes

  EXPECT_FALSE(BrowseWith({Letter('G')}));
  EXPECT_EQ(Settings.CRT_KO, 0);
  EXPECT_FALSE(BrowseWith({Letter('G', true)}));
  EXPECT_EQ(KanjiRomGlyphs, 1);
  EXPECT_EQ(text_vram.chars[7 * kColumns + 2], 0x09 | 'R' << 8);
}

// --- Host names ----------------------------------------------------------

TEST_F(BrowserTest, HostNamesAsTheyAreShownAndEntered) {
  drive.MakeFile("日記.txt");
  drive.MakeFile("長いファイルの名前.text");
  drive.MakeFile(".hidden");
  drive.MakeFifo("pipe");
  drive.MakeFolder("real");
  drive.MakeFile("real/inside.txt");
  drive.MakeLink("link", "real");
  EXPECT_FALSE(Browse());
  EXPECT_EQ(ListNames(),
            (Names{"LINK\\", "REAL\\", "日記.TXT"_sj, "長いフ~1.TEX"_sj}));
  EXPECT_EQ(Trimmed(RowText(8, 0, 15)), "  日記    .TXT");
  EXPECT_EQ(Trimmed(RowText(9, 0, 15)), "  長いフ~1.TEX");

  // Row 5 names the host name behind an alias while the cursor is on it;
  // an 8.3 name that is the host name itself needs none.
  const std::pair<std::vector<Key>, std::string> real_names[] = {
      {{kDown, kDown}, ""},
      {{kDown, kDown, kDown}, "長いファイルの名前.text"},
      {{kUp}, "長いファイルの名前.text"},
  };
  for (const auto& [keys, real] : real_names) {
    SetUp();
    EXPECT_FALSE(BrowseWith(keys));
    EXPECT_EQ(Trimmed(RowText(5, 14, 37)), real);
  }
  // A name too long for the field is cut, marked with '~'.
  drive.MakeFile("An extremely long host name for a file.markdown");
  SetUp();
  EXPECT_FALSE(BrowseWith({kDown, kDown}));  // the first file
  EXPECT_STREQ(FileList[Cursor].name, "ANEXTR~1.MAR");
  EXPECT_EQ(RowText(5, 14, 37), "An extremely long host name for a fi~");

  // The link lists as the folder it points to and comes back to its name.
  EXPECT_FALSE(BrowseWith({kReturn}));
  EXPECT_STREQ(CurrentPath, "T:\\LINK\\*.*");
  EXPECT_EQ(ListNames(), (Names{"..\\", "INSIDE.TXT"}));
  EXPECT_FALSE(BrowseWith({kReturn, kBs}));
  EXPECT_STREQ(FileList[Cursor].name, "LINK\\");
}

// --- The tree ------------------------------------------------------------

// T, a move and RETURN list the chosen directory with the pattern in
// effect; ESC comes back to the listed one, the cursor on its entry.
TEST_F(BrowserTest, TheTreeChoosesTheDirectoryToList) {
  drive.MakeFolder("DOCS/OLD");
  MakeFile("DOCS/OLD/A.TXT");
  MakeFile("DOCS/OLD/B.C");
  MakeFile("README.TXT");
  ListPattern("*.TXT");
  Press({Letter('T'), kDown, kDown, kReturn});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(CurrentPath, "T:\\DOCS\\OLD\\*.TXT");
  EXPECT_EQ(ListNames(), (Names{"A.TXT"}));
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_NE(Row(24).find("T:Tree"), std::string::npos);

  SetUp();
  Press({kDown, FunctionKey(8), kDown, kEsc});
  EXPECT_FALSE(Browse("T:\\*.*"));
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_STREQ(FileList[Cursor].name, "README.TXT");
}

// Removing the listed directory on the tree: the drive's current directory
// and the listing go to the nearest directory that is left.
TEST_F(BrowserTest, TheTreeRemovesTheListedDirectory) {
  drive.MakeFolder("UP/GONE/DEEP");
  MakeFile("UP/GONE/DEEP/F.TXT");
  MakeFile("UP/KEEP.TXT");
  Press({Letter('T'), kUp, Letter('D'), Letter('Y'), Letter('Y'), kEsc});
  EXPECT_FALSE(Browse("T:\\UP\\GONE\\DEEP"));
  EXPECT_FALSE(drive.Exists("UP/GONE"));
  EXPECT_STREQ(CurrentPath, "T:\\UP\\*.*");
  EXPECT_EQ(ListNames(), (Names{"..\\", "KEEP.TXT"}));
  std::string current;
  ASSERT_EQ(dos::GetCurrentDirectory(0, &current), 0);
  EXPECT_EQ(current, "UP");
}

// A folder this user may not read: as root every folder can be read, so
// the browser then runs in a child that has given root up.
TEST_F(BrowserTest, AFolderThatCannotBeReadListsAsEmpty) {
  drive.MakeFolder("LOCKED");
  MakeFile("LOCKED/SECRET.TXT");
  chmod(drive.root().c_str(), 0755);
  chmod(drive.HostPath("LOCKED").c_str(), 0);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    Press({kReturn});
    if (Browse()) _exit(11);
    if (std::strcmp(CurrentPath, "T:\\LOCKED\\*.*") != 0) _exit(12);
    if (RowText(6, 2, 23) != " ファイルがないの (^^; ") _exit(13);
    Press({kReturn, kBs});
    if (Browse() || std::strcmp(FileList[Cursor].name, "LOCKED\\") != 0)
      _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// --- Outside programs, drives, marking by pattern ----------------------

struct ProgramsTest : BrowserTest {
  void SetUp() override {
    BrowserTest::SetUp();
    std::string table = BuildAssocTable(ShippedAssociations());
    AssocTable.assign(table.begin(), table.end());
    std::strcpy(PagerCommand, "view");
    std::strcpy(EditorCommand, "edit");
  }
  // The shell line of each child started.
  Names Lines() {
    Names lines;
    for (const dos::testing::StartedChild& child : children.Started())
      lines.push_back(child.argv.size() == 3 ? child.argv[2] : "?");
    return lines;
  }
  dos::testing::ScriptedChildren children;
};

TEST_F(ProgramsTest, TheCursorFileIsViewedEditedAndOpened) {
  drive.MakeFolder("SUB");
  MakeFile("Long Name.txt");
  MakeFile("PIC.MAG");
  MakeFile("GAME.COM");
  // SUB\ GAME.COM LONGNA~1.TXT PIC.MAG in read order.
  const Key kAnyKey = kSpace;
  const struct {
    std::vector<Key> keys;
    const char* line;  // nullptr: nothing runs
  } cases[] = {
      {{kDown, kDown, Letter('V')}, "view 'Long Name.txt'"},
      {{kDown, kDown, FunctionKey(9)}, "view 'Long Name.txt'"},
      {{kDown, kDown, Letter('E')}, "edit 'Long Name.txt'"},
      {{kDown, kDown, FunctionKey(9, true)}, "edit 'Long Name.txt'"},
      {{Letter('V')}, nullptr},  // on a directory
      {{Letter('E')}, nullptr},
      {{kDown, kDown, kDown, kReturn}, "mag 'PIC.MAG'"},
      {{kDown, kReturn, kAnyKey}, "'./GAME.COM'"},  // "!": with a pause
  };
  for (const auto& c : cases) {
    SetUp();
    size_t before = children.Started().size();
    Press(c.keys);
    EXPECT_FALSE(Browse());
    if (c.line == nullptr) {
      EXPECT_EQ(children.Started().size(), before);
      continue;
    }
    ASSERT_EQ(children.Started().size(), before + 1) << c.line;
    EXPECT_EQ(Lines().back(), c.line);
    EXPECT_EQ(headless::ScriptLeft(), 0u) << c.line;
  }
}

TEST_F(ProgramsTest, ATypedCommandRunsAsTypedAndTheListingStays) {
  MakeFile("A.TXT", "a");
  MakeFile("B.TXT", "bb");
  MakeFile("C.TXT", "ccc");
  // The child makes a file and changes one; the listing shows both, with
  // the marks and the cursor where they were.
  children.Answer([this](const dos::testing::StartedChild&) {
    drive.MakeFile("NEW.TXT", "new");
    drive.MakeFile("B.TXT", "longer now");
    return 0;
  });
  Press({kSpace, kSpace, Letter('H')});
  headless::PushText("ls -l | wc > 'out'; cd /");
  Press({kReturn, kSpace});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Lines(), (Names{"ls -l | wc > 'out'; cd /"}));
  EXPECT_EQ(headless::ConsoleText(), "\r\n" + std::string("《 好きなキーを押してネ 》"_sj));
  EXPECT_EQ(ListNames(), (Names{"A.TXT", "B.TXT", "C.TXT", "NEW.TXT"}));
  EXPECT_STREQ(FileList[Cursor].name, "C.TXT");
  EXPECT_EQ(MarkedCount, 2);
  EXPECT_EQ(MarkedBytes, 11u);
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  // ESC or an empty line runs nothing; SHIFT+f8 asks as H does.
  Press({Letter('H'), kEsc, FunctionKey(8, true), kReturn});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(children.Started().size(), 1u);
}

TEST_F(ProgramsTest, TheDriveKeyListsTheChosenDrive) {
  TempDrive other('U');
  other.MakeFolder("DEEP");
  other.MakeFile("DEEP/IN.TXT");
  ASSERT_EQ(dos::ChangeDirectory("U:\\DEEP"), 0);
  ASSERT_EQ(dos::SetCurrentDrive('T' - 'A'), 'U' - 'A' + 1);
  MakeFile("HERE.TXT");
  ListPattern("*.txt");
  Press({Letter('L'), Letter('U'), kReturn});
  EXPECT_FALSE(Browse());
  EXPECT_STREQ(CurrentPath, "U:\\DEEP\\*.TXT");
  EXPECT_EQ(ListNames(), (Names{"IN.TXT"}));
  // f1 as well; ESC keeps the listing.
  Press({FunctionKey(1), kEsc});
  EXPECT_FALSE(Browse("U:\\DEEP\\*.TXT"));
  EXPECT_STREQ(CurrentPath, "U:\\DEEP\\*.TXT");
}

// A drive that is not ready takes the message row for a while: after ESC
// the cursor entry's size and date stand beside the browser's message
// again.
TEST_F(ProgramsTest, ADriveNotReadyThenEscKeepsTheCursorEntrysRow) {
  MakeFile("HERE.TXT", "12345");
  Press({Letter('L'), Letter('A'), kReturn, kEsc});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");
  EXPECT_EQ(RowText(3, 54, 8), "       5");
}

TEST_F(ProgramsTest, MarkingByPattern) {
  MakeFile("A.TXT", "a");
  MakeFile("B.DOC", "bb");
  MakeFile("C.TXT", "ccc");
  drive.MakeFolder("DOCS.TXT");
  const Key kStar{kScanPadStar, '*'}, kShiftColon{kScanColon, '*', true},
      kColon{kScanColon, ':'};
  Press({kStar, kHome});
  headless::PushText("*.txt");
  Press({kReturn});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(MarkedCount, 2);
  EXPECT_EQ(MarkedBytes, 4u);
  EXPECT_EQ(RowText(4, 2, 20), " ﾏｰｸ :    2 Files   ");
  EXPECT_EQ(RowText(7, 1, 1), ">");  // DOCS.TXT\ first, then A.TXT
  EXPECT_EQ(RowText(6, 1, 1), " ");
  // SHIFT + ':' adds to them; ':' alone does nothing.
  SetUp();
  Press({kShiftColon, kHome});
  headless::PushText("B.*");
  Press({kReturn, kColon});
  EXPECT_FALSE(Browse());
  EXPECT_EQ(MarkedCount, 1);
  EXPECT_EQ(headless::ScriptLeft(), 0u);
}

}  // namespace
}  // namespace zav
