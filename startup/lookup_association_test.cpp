#include "startup/lookup_association.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_test_support.h"
#include "dialogs/messages.h"
#include "dialogs/prompts.h"
#include "platform/msdos/scripted_children.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"
#include "startup/assoc_table.h"
#include "startup/environment.h"
#include "startup/program_tail.h"

namespace zav {
namespace {

using namespace pc98;

void UseTable(const std::vector<AssocDefinition>& definitions) {
  std::string block = BuildAssocTable(definitions);
  AssocTable.assign(block.begin(), block.end());
}

void Start() {
  StartTestScreen();
  UseTable(ShippedAssociations());
  std::strcpy(PagerCommand, "view");
}

// Every program is found, so the pager is the command as it stands.
struct AssociationLookup : ::testing::Test {
  dos::testing::ScriptedChildren children;
};

// SHIFT held from now on: every key is pressed with it.
void HoldShift() { SetShiftState(true); }
void Key(uint8_t scan, uint8_t character = 0) {
  headless::PushKey(KeyWord(scan, character), true);
}

TEST_F(AssociationLookup, CommandLinesFromTheShippedTable) {
  struct Case {
    const char* name;
    const char* line;
    int wait;
  };
  const Case cases[] = {
      {"GAME.COM", "GAME.COM", 1},
      {"SETUP.EXE", "SETUP.EXE", 1},
      {"PIC.MAG", "mag PIC.MAG", 0},
      {"pic.mag", "mag pic.mag", 0},  // the extension is upper-cased
      {"X.Q4", "hsx X.Q4", 0},        // two letters match a two-letter record
      {"ARC.LZH", "zav -n ARC.LZH", 0},
      {"README", "view README", 0},   // no extension: the pager
      {"A.TXT", "view A.TXT", 0},     // no record: the pager
      {"A.MAGIC", "mag A.MAGIC", 0},  // the first three bytes count
      {"T:\\WORK.D\\README", "view T:\\WORK.D\\README", 0},
  };
  Start();
  for (const Case& c : cases) {
    EXPECT_EQ(LookupAssociation(c.name), c.wait) << c.name;
    EXPECT_STREQ(InputBuffer, c.line) << c.name;
  }
  EXPECT_EQ(headless::ScriptLeft(), 0u);
}

TEST_F(AssociationLookup, RecordsKeepTheirCaseAndNeverMatchLowerCase) {
  Start();
  UseTable({{"txt", {"edit"}}, {"DOC", {"!view", "wc"}}});
  EXPECT_EQ(LookupAssociation("A.TXT"), 0);
  EXPECT_STREQ(InputBuffer, "view A.TXT");
  EXPECT_EQ(LookupAssociation("a.txt"), 0);
  EXPECT_STREQ(InputBuffer, "view a.txt");
  EXPECT_EQ(LookupAssociation("B.DOC"), 1);
  EXPECT_STREQ(InputBuffer, "view B.DOC");
}

TEST_F(AssociationLookup, LongCommandsAreCutAndOffsetsOutsideAreSkipped) {
  Start();
  UseTable({{"LOG", {std::string(50, 'c')}}});
  LookupAssociation("X.LOG");
  EXPECT_EQ(std::string(InputBuffer), std::string(40, 'c') + " X.LOG");
  // A record whose command offset points past the block: the pager.
  AssocTable[AssocTable.size() - 2 - 14 + 4] = '\xFF';
  AssocTable[AssocTable.size() - 2 - 14 + 5] = '\x7F';
  LookupAssociation("X.LOG");
  EXPECT_STREQ(InputBuffer, "view X.LOG");
  // A record count beyond the block: only whole records are read.
  AssocTable[0] = '\xFF';
  EXPECT_EQ(AssocRecordCount(), 1);
}

TEST_F(AssociationLookup, ALineTooLongIsRefusedNotCut) {
  Start();
  UseTable({{"LOG", {std::string(40, 'c')}}});
  // A member's name behind a deep work directory, as the archive browser
  // looks it up: 40 + 1 + 87 bytes do not fit.
  std::string name = std::string(76, 'W') + "\\README.LOG";
  headless::PushKey(KeyWord(kScanSpace, ' '));  // the any-key pop-up
  EXPECT_EQ(LookupAssociation(name.c_str()), kLookupCancelled);
  EXPECT_EQ(LastMessage, 7);
  name.erase(0, 1);
  EXPECT_EQ(LookupAssociation(name.c_str()), 0);
  EXPECT_EQ(std::string(InputBuffer), std::string(40, 'c') + " " + name);
}

TEST_F(AssociationLookup, ShiftOffersTheCommandsAndTheLine) {
  Start();
  HoldShift();
  Key(kScanDown);
  Key(kScanDown);
  Key(kScanDown);  // round to the first again
  Key(kScanUp);    // and back to the last
  Key(kScanReturn, 0x0D);
  Key(kScanReturn, 0x0D);  // the edit prompt
  EXPECT_EQ(LookupAssociation("PIC.MAG"), 0);
  EXPECT_STREQ(InputBuffer, "mag -k -lv50 PIC.MAG");  // keeps its case

  Key(kScanEsc, 0x1B);  // in the menu
  EXPECT_EQ(LookupAssociation("PIC.MAG"), kLookupCancelled);
  Key(kScanReturn, 0x0D);
  Key(kScanEsc, 0x1B);  // in the prompt
  EXPECT_EQ(LookupAssociation("PIC.MAG"), kLookupCancelled);

  // One command: no menu, but the line is offered.
  Key(kScanReturn, 0x0D);
  EXPECT_EQ(LookupAssociation("GAME.COM"), 1);
  EXPECT_STREQ(InputBuffer, "GAME.COM");
  EXPECT_EQ(headless::ScriptLeft(), 0u);
}

TEST_F(AssociationLookup, MenuShowsTheCommandsWithTheName) {
  Start();
  HoldShift();
  Key(kScanDown);
  Key(kScanX, 'x');  // beeps
  EXPECT_THROW(LookupAssociation("PIC.MAG"), headless::ScriptExhausted);
  EXPECT_EQ(headless::Beeps(), 1);
  EXPECT_EQ(RowText(10, 6, 20), "│ [ 実行ｺﾏﾝﾄﾞ ]     ");
  EXPECT_EQ(RowText(11, 10, 21), "mag PIC.MAG          ");
  EXPECT_EQ(RowText(12, 10, 21), "magd PIC.MAG         ");
  EXPECT_EQ(RowText(13, 10, 21), "mag -k -lv50 PIC.MAG ");
  EXPECT_EQ(text_vram.attrs[12 * 80 + 10], 0xE5);  // selected
  EXPECT_EQ(text_vram.attrs[11 * 80 + 10], 0xE1);
  EXPECT_EQ(RowText(14, 6, 2), "╰─");  // inner height: commands + 1
}

}  // namespace
}  // namespace zav
