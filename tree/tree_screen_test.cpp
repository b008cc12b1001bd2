// The tree screen on the headless screen: layout, colours, keys, the
// commands on directories and both modes.
#include "tree/tree_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/key_script_test_support.h"
#include "console/screen_test_support.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/temp_drive.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/text_vram.h"
#include "tree/tree_test_support.h"

namespace zav {
namespace {

using namespace pc98;
using namespace zav::testing;
using dos::testing::TempDrive;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
// The tree row's text, columns 2-47.
std::string TreeRow(int row) { return Trimmed(RowText(row, 2, 46)); }
std::string PathRow() { return Trimmed(RowText(5, 0, 48)); }
std::string Message() { return Trimmed(RowText(3, 5, 45)); }
uint8_t AttributeAt(int column, int row) {
  return text_vram.attrs[row * kColumns + column];
}

struct TreeScreenTest : ::testing::Test {
  void SetUp() override {
    StartTestScreen();
    ResetTreeState();
    ListedPath("T:\\*.*");
    DrawTitleHeader(Full, kDirectoryScheme);
    ShowMessage(10);
  }
  void TearDown() override { ResetTreeState(); }

  // Runs the screen until it returns (true, its answer in `result`) or
  // waits for a key the script does not hold (false).
  bool Tree(int mode = Browse, char letter = 'T', uint8_t colour = 0x81) {
    try {
      result = TreeScreen(mode, letter, colour);
      return true;
    } catch (const headless::ScriptExhausted&) {
      return false;
    }
  }
  bool TreeWith(const std::vector<Key>& keys, int mode = Browse) {
    Press(keys);
    return Tree(mode);
  }

  void MakeFolders(const char* format, int count) {
    for (int i = 1; i <= count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, format, i);
      drive.MakeFolder(name);
    }
  }

  TempDrive drive{'T'};
  int result = -1;
};

// Thirty directories, the browser in the fifteenth, which holds 40 files.
TEST_F(TreeScreenTest, TheLayoutOnTwentyFiveLines) {
  MakeFolders("D%02d", 30);
  for (int i = 0; i < 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "D15/F%02d.TXT", i);
    drive.MakeFile(name);
  }
  ListedPath("T:\\D15\\*.*");
  EXPECT_FALSE(Tree());

  EXPECT_EQ(Message(), "どの ディレクトリ にしますか？");
  EXPECT_EQ(PathRow(), "  Tree=T:¥D15¥");
  EXPECT_EQ(AttributeAt(2, 5), 0xA1);
  EXPECT_EQ(AttributeAt(7, 5), 0xC1);
  // 17 rows from entry 7, the cursor 8 rows below the top, in COLOR_16.
  EXPECT_EQ(TreeRow(6), "├──D07");
  EXPECT_EQ(TreeRow(14), "├──D15");
  EXPECT_EQ(TreeRow(22), "├──D23");
  EXPECT_EQ(AttributeAt(2, 14), 0xA5);
  EXPECT_EQ(AttributeAt(2, 13), 0xE1);
  // The box in the box colour; 32 names, two a row.
  EXPECT_EQ(RowText(5, 48, 2), "┌─");
  EXPECT_EQ(RowText(21, 48, 2), "┆ ");
  EXPECT_EQ(RowText(22, 48, 2), "└─");
  EXPECT_EQ(AttributeAt(48, 5), 0x81);
  EXPECT_EQ(Trimmed(RowText(6, 51, 26)), "F00.TXT       F01.TXT");
  EXPECT_EQ(Trimmed(RowText(21, 51, 26)), "F30.TXT       F31.TXT");
  EXPECT_EQ(RowText(24, 4, 6), "L:装置");

  // The bar moves in COLOR_15; the listing starts again for D16, empty.
  EXPECT_FALSE(TreeWith({kDown}));
  EXPECT_EQ(PathRow(), "  Tree=T:¥D16¥");
  EXPECT_EQ(AttributeAt(2, 15), 0xC5);
  EXPECT_EQ(AttributeAt(2, 14), 0xE1);
  EXPECT_EQ(Trimmed(RowText(6, 50, 28)), "");
}

TEST_F(TreeScreenTest, MovingAndTheKeysThatBeep) {
  MakeFolders("D%02d", 30);
  // On the root: UP, R, D (and f5) only beep.
  EXPECT_FALSE(TreeWith({kUp, Letter('R'), Letter('D'), FunctionKey(5)}));
  EXPECT_EQ(headless::Beeps(), 4);
  EXPECT_EQ(PathRow(), "  Tree=T:¥");

  const struct {
    std::vector<Key> keys;
    const char* path;
    const char* top_row;
    int beeps;
  } cases[] = {
      {{kDown, kDown}, "  Tree=T:¥D02¥", "T:¥", 0},
      {{kShiftDown}, "  Tree=T:¥D30¥", "├──D14", 0},
      {{kShiftDown, kShiftUp}, "  Tree=T:¥", "T:¥", 0},
      {{kRollUp, kRollUp}, "  Tree=T:¥D16¥", "T:¥", 0},
      {{kRollUp, kRollUp, kRollUp}, "  Tree=T:¥D24¥", "├──D08", 0},
      {{kRight, kRight, kRight, kLeft}, "  Tree=T:¥D16¥", "├──D08", 0},
      {{kShiftDown, kRollUp, kDown}, "  Tree=T:¥D30¥", "├──D14", 2},
      {{kRollDown, kLeft}, "  Tree=T:¥", "T:¥", 2},
      {{kDown, kDown, kSlash}, "  Tree=T:¥", "T:¥", 0},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_FALSE(TreeWith(c.keys));
    EXPECT_EQ(PathRow(), c.path);
    EXPECT_EQ(TreeRow(6), c.top_row) << c.path;
    EXPECT_EQ(headless::Beeps(), c.beeps) << c.path;
  }

  // "/" goes back to the listed directory, drawn in COLOR_16.
  SetUp();
  ListedPath("T:\\D03\\*.*");
  EXPECT_FALSE(TreeWith({kShiftDown, kSlash}));
  EXPECT_EQ(PathRow(), "  Tree=T:¥D03¥");
  EXPECT_EQ(AttributeAt(2, 9), 0xA5);
}

// SHIFT with a letter: the next entry beginning with it, the last entry
// when none does, the root from the last entry.
TEST_F(TreeScreenTest, ShiftLettersJump) {
  for (const char* name : {"A", "SA", "SB", "X", "Z"}) drive.MakeFolder(name);
  const struct {
    std::vector<Key> keys;
    const char* path;
  } cases[] = {
      {{Letter('S', true)}, "  Tree=T:¥SA¥"},
      {{Letter('S', true), Letter('S', true)}, "  Tree=T:¥SB¥"},
      {{Letter('S', true), Letter('S', true), Letter('S', true)},
       "  Tree=T:¥Z¥"},
      {{kShiftDown, Letter('S', true)}, "  Tree=T:¥"},
      {{Letter('Q', true)}, "  Tree=T:¥Z¥"},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_FALSE(TreeWith(c.keys));
    EXPECT_EQ(PathRow(), c.path);
  }
}

// RETURN hands the cursor entry's path over; ESC nothing. Either way the
// rows below the header are cleared and the message of the caller is back.
TEST_F(TreeScreenTest, ReturnChoosesAndEscLeaves) {
  drive.MakeFolder("DOC/SUB");
  EXPECT_TRUE(TreeWith({kDown, kDown, kReturn}));
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(InputBuffer, "T:\\DOC\\SUB\\");
  EXPECT_EQ(TreeRow(8), "");
  EXPECT_EQ(Trimmed(RowText(5)), "");
  EXPECT_EQ(Message(), "どの ファイル を処理しますか？");

  SetUp();
  EXPECT_TRUE(TreeWith({kDown, kEsc}));
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(CurrentPath, "T:\\*.*");

  // With CRT_KO the tree is shown in lower case; the drive letter of the
  // answer is upper case again.
  SetUp();
  Settings.CRT_KO = 1;
  EXPECT_FALSE(TreeWith({kDown}));
  EXPECT_EQ(TreeRow(7), "└──doc");
  EXPECT_EQ(PathRow(), "  Tree=t:¥doc¥");
  EXPECT_TRUE(TreeWith({kDown, kReturn}));
  EXPECT_STREQ(InputBuffer, "T:\\doc\\");
}

// Choosing a destination on another drive: the header shows that drive's
// directory meanwhile, the directory commands beep, and RETURN and ESC put
// the header back.
TEST_F(TreeScreenTest, ChooseModeOnAnotherDrive) {
  TempDrive other{'U'};
  other.MakeFolder("INTO/DEEP");
  ASSERT_EQ(dos::ChangeDirectory("U:\\INTO"), 0);
  ListedPath("T:\\*.*");
  DrawTitleHeader(Full, kDirectoryScheme);
  ShowMessage(14);

  Press({kUp});
  const Key refused[] = {Letter('P'),    Letter('R'),    Letter('D'),
                         FunctionKey(2), FunctionKey(3), FunctionKey(5)};
  for (const Key& key : refused) Press({key});
  EXPECT_FALSE(Tree(Choose, 'U', 0xA1));
  EXPECT_EQ(RowText(1, 3, 25), "Archive File: U:¥INTO¥*.*");
  EXPECT_EQ(Trimmed(RowText(3, 5, 10)), " 複 写 処");  // the caller's message
  EXPECT_EQ(PathRow(), "  Tree=U:¥");                  // UP from INTO
  EXPECT_EQ(headless::Beeps(), 6);
  EXPECT_EQ(AttributeAt(48, 5), 0xA1);
  EXPECT_NE(Trimmed(RowText(24)).find("K:mdir"), std::string::npos);
  EXPECT_EQ(Trimmed(RowText(24)).find("P:凍結"), std::string::npos);

  auto again = [] {
    ListedPath("T:\\*.*");
    DrawTitleHeader(Full, kDirectoryScheme);
  };
  again();
  Press({kDown, kDown, kReturn});
  EXPECT_TRUE(Tree(Choose, 'U', 0xA1));
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(InputBuffer, "U:\\INTO\\DEEP\\");
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(RowText(1, 3, 20), "Archive File: T:¥*.*");

  again();
  Press({kEsc});
  EXPECT_TRUE(Tree(Choose, 'U', 0xA1));
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(Trimmed(RowText(1, 3, 40)), "Archive File: T:¥*.*");
}

// L: the drive selector, then the tree of the drive chosen, its current
// directory in the header; ESC in the selector only beeps, ESC on the tree
// puts the listed path back.
TEST_F(TreeScreenTest, LChangesTheDrive) {
  TempDrive other{'U'};
  other.MakeFolder("INTO/DEEP");
  ASSERT_EQ(dos::ChangeDirectory("U:\\INTO"), 0);
  drive.MakeFolder("A");
  EXPECT_FALSE(TreeWith({Letter('L'), kEsc}));
  EXPECT_EQ(headless::Beeps(), 1);
  EXPECT_EQ(PathRow(), "  Tree=T:¥");

  EXPECT_FALSE(TreeWith({FunctionKey(1), Letter('U'), kReturn}));
  EXPECT_EQ(RowText(1, 3, 25), "Archive File: U:¥INTO¥*.*");
  EXPECT_EQ(PathRow(), "  Tree=U:¥INTO¥");
  EXPECT_EQ(AttributeAt(2, 7), 0xA5);  // U's current directory
  EXPECT_EQ(TreeRow(8), "   └──DEEP");

  ListedPath("T:\\*.*");
  DrawTitleHeader(Full, kDirectoryScheme);
  EXPECT_TRUE(TreeWith({Letter('L'), Letter('U'), kReturn, kEsc}));
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(CurrentPath, "T:\\*.*");
  EXPECT_EQ(Trimmed(RowText(1, 3, 40)), "Archive File: T:¥*.*");
}

// K makes a directory below the cursor's: it is in the tree after the
// rescan (the cursor stays), and the tree file is written again.
TEST_F(TreeScreenTest, MakeDirectory) {
  drive.MakeFolder("A");
  drive.MakeFolder("B");
  EXPECT_FALSE(TreeWith({Letter('W')}));
  ASSERT_TRUE(drive.Exists("FDTREE.DAT"));

  Press({kDown, Letter('K')});
  headless::PushText("new");
  Press({kReturn});
  EXPECT_FALSE(Tree());
  EXPECT_TRUE(drive.Exists("A/NEW"));
  EXPECT_EQ(TreeRow(7), "├──A");
  EXPECT_EQ(TreeRow(8), "│  └──NEW");
  EXPECT_EQ(PathRow(), "  Tree=T:¥A¥");
  EXPECT_NE(drive.ReadFile("FDTREE.DAT").find("|  |--NEW \r\n"),
            std::string::npos);
  EXPECT_EQ(TreeRescanRequested, 0);

  // A name that is taken fails: message 5, the any-key pop-up, message 11
  // again and a beep; the tree stays. ESC at the prompt only beeps.
  SetUp();
  Press({Letter('K')});
  headless::PushText("a");
  Press({kReturn, kSpace});
  EXPECT_FALSE(Tree());
  EXPECT_EQ(headless::Bells(), 1);  // the pop-up's
  EXPECT_EQ(headless::Beeps(), 1);
  EXPECT_EQ(Message(), "どの ディレクトリ にしますか？");
  EXPECT_EQ(TreeRow(9), "└──B");
  EXPECT_EQ(PathRow(), "  Tree=T:¥");
  EXPECT_FALSE(TreeWith({Letter('K'), kEsc}));
  EXPECT_EQ(headless::Beeps(), 2);

  // A name that would lead out of the cursor's directory, or make a
  // hidden one the tree never shows, fails in the same way and makes
  // nothing: the browser's K refuses the same names.
  for (const char* name : {"..\\OUT", "B\\IN", ".hid"}) {
    SetUp();
    Press({kDown, Letter('K')});
    headless::PushText(name);
    Press({kReturn, kSpace});
    EXPECT_FALSE(Tree()) << name;
    EXPECT_EQ(headless::Beeps(), 1) << name;
    EXPECT_EQ(Message(), "どの ディレクトリ にしますか？") << name;
    EXPECT_FALSE(drive.Exists("OUT")) << name;
    EXPECT_FALSE(drive.Exists("B/IN")) << name;
    EXPECT_FALSE(drive.Exists("A/.hid")) << name;
    EXPECT_FALSE(drive.Exists("A/.HID")) << name;
  }
}

// D asks twice (a BEL before the second question) and removes only after
// two yes; the tree is read again with the cursor kept.
TEST_F(TreeScreenTest, RemoveDirectory) {
  drive.MakeFolder("A/INNER");
  drive.MakeFile("A/INNER/FILE.TXT");
  drive.MakeFolder("B");
  EXPECT_FALSE(TreeWith({kDown, Letter('D'), Letter('N')}));
  EXPECT_EQ(headless::Beeps(), 1);
  EXPECT_FALSE(TreeWith({kDown, Letter('D'), Letter('Y'), kEsc}));
  EXPECT_EQ(headless::Bells(), 1);
  EXPECT_EQ(headless::Beeps(), 2);
  EXPECT_TRUE(drive.Exists("A/INNER/FILE.TXT"));

  EXPECT_FALSE(TreeWith({kDown, Letter('D'), Letter('Y'), Letter('Y')}));
  EXPECT_FALSE(drive.Exists("A"));
  EXPECT_EQ(TreeRow(7), "└──B");
  EXPECT_EQ(PathRow(), "  Tree=T:¥B¥");
}

// R renames the cursor directory in its parent and reads the tree again
// with the cursor kept; the listed directory is the current one again.
// ESC only beeps; a name that breaks the rules or is taken fails as a
// failed make does.
TEST_F(TreeScreenTest, RenameDirectory) {
  drive.MakeFolder("A");
  drive.MakeFolder("A/INNER");
  drive.MakeFolder("A/TAKEN");
  drive.MakeFolder("B");
  // T:\ A INNER TAKEN B, the browser in B: the cursor starts there.
  ListedPath("T:\\B\\*.*");
  ASSERT_EQ(dos::ChangeDirectory("T:\\B"), 0);
  Press({kUp, kUp, Letter('R'), kHome});
  headless::PushText("renamed");
  Press({kReturn});
  EXPECT_FALSE(Tree());
  EXPECT_TRUE(drive.Exists("A/RENAMED"));
  EXPECT_FALSE(drive.Exists("A/INNER"));
  EXPECT_EQ(PathRow(), "  Tree=T:¥A¥RENAMED¥");
  EXPECT_EQ(TreeRow(8), "│  ├──RENAMED");
  char current[64];
  ASSERT_EQ(dos::GetCurrentDirectory(0, current), 0);
  EXPECT_STREQ(current, "B");

  for (const char* name : {"TAKEN", "A*", "TOOLONGNAME1"}) {
    SetUp();
    ListedPath("T:\\B\\*.*");
    Press({kUp, kUp, Letter('R'), kHome});
    headless::PushText(name);
    Press({kReturn, kSpace});
    EXPECT_FALSE(Tree()) << name;
    EXPECT_EQ(headless::Bells(), 1) << name;  // the pop-up's
    EXPECT_EQ(headless::Beeps(), 1) << name;
    EXPECT_EQ(Message(), "どの ディレクトリ にしますか？");
    EXPECT_TRUE(drive.Exists("A/RENAMED")) << name;
  }
  SetUp();
  EXPECT_FALSE(TreeWith({kDown, Letter('R'), kEsc}));
  EXPECT_EQ(headless::Beeps(), 1);
  EXPECT_TRUE(drive.Exists("A"));
}

// W writes the tree file; G reads the drive again and rewrites it.
TEST_F(TreeScreenTest, WriteAndReadAgain) {
  drive.MakeFolder("A");
  EXPECT_FALSE(TreeWith({FunctionKey(9)}));
  std::string written = drive.ReadFile("FDTREE.DAT");
  EXPECT_EQ(written.substr(0, 13), "T:\\ \r\n|--A \r\n");

  drive.MakeFolder("LATER");
  EXPECT_FALSE(Tree());
  EXPECT_EQ(TreeRow(8), "");  // the file is trusted
  EXPECT_FALSE(TreeWith({kDown, Letter('G')}));
  EXPECT_EQ(TreeRow(8), "└──LATER");
  EXPECT_EQ(PathRow(), "  Tree=T:¥A¥");
  EXPECT_NE(drive.ReadFile("FDTREE.DAT").find("|--LATER \r\n"),
            std::string::npos);
}

// A new terminal size lays the tree and the box out for the new rows, and
// the listing fills the bigger box.
TEST_F(TreeScreenTest, AResizeLaysTheTreeOutAgain) {
  MakeFolders("D%02d", 60);
  for (int i = 0; i < 70; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%02d.TXT", i);
    drive.MakeFile(name);
  }
  Press({kShiftDown});
  headless::PushResize(40);
  EXPECT_FALSE(Tree());
  EXPECT_EQ(ScreenLastRow, 38);
  // The bar stays where it was; the rows below fill up.
  EXPECT_EQ(RowText(37, 48, 2), "└─");
  EXPECT_EQ(TreeRow(6), "├──D44");
  EXPECT_EQ(TreeRow(22), "└──D60");
  EXPECT_EQ(Trimmed(RowText(36, 51, 26)), "");  // the last entry holds none
  EXPECT_EQ(Message(), "どの ディレクトリ にしますか？");
  EXPECT_EQ(RowText(39, 4, 6), "L:装置");

  SetUp();
  headless::PushResize(40);
  EXPECT_FALSE(Tree());
  EXPECT_EQ(Trimmed(RowText(36, 51, 26)), "F60.TXT       F61.TXT");
  EXPECT_EQ(RowText(37, 48, 2), "└─");
}

}  // namespace
}  // namespace zav
