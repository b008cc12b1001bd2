// The archive browser: the start, the display loop and the key table. Each
// command answers where the display loop goes on: from the reset of the
// totals, from home, with a full redraw, with the totals, with the page
// alone, or at the next key without drawing anything; or it leaves.
#include "archive/archive_browser.h"

#include <cstring>

#include "archive/archive_comments.h"
#include "archive/archive_list.h"
#include "archive/archive_marks.h"
#include "archive/archive_screen.h"
#include "archive/filter_archive_list.h"
#include "archive/list_file.h"
#include "archive/member_copy.h"
#include "archive/member_comment.h"
#include "archive/member_ops.h"
#include "archive/open_member.h"
#include "archive/sort_archive_list.h"
#include "console/beep.h"
#include "console/kanji_text.h"
#include "console/keys.h"
#include "console/screen_resize.h"
#include "dialogs/any_key_popup.h"
#include "dialogs/header.h"
#include "dialogs/messages.h"
#include "dialogs/key_guide.h"
#include "dialogs/menus.h"
#include "dialogs/prompts.h"
#include "dirbrowser/directory_browser.h"
#include "dirbrowser/file_list.h"
#include "outside/mark_by_pattern.h"
#include "outside/run_commands.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {

char ArchivePattern[kArchivePatternSize] = "*.*";
char SavedSentinelByte = '\0';
char CurrentMemberName[kMemberPathSize];

namespace {

using namespace pc98;

constexpr int kArchiveGuide = 3;
constexpr int kAllDeleted = 21;       // "書庫内ファイルが全て削除されました｡"
constexpr int kAllShownDeleted = 22;  // "検索該当ファイルを全て削除しました｡..."
constexpr uint32_t kRollStep = 8;
constexpr uint32_t kLastPageBack = 11;  // SHIFT+DOWN: the top this far back

// Where the display loop goes on after a command.
enum class Next {
  kHeaderRedraw,  // the title header and the key guide, then a full redraw
  kReset,         // the totals cleared, then home
  kHome,          // cursor and top on the first member, then a full redraw
  kFullRedraw,    // rows 3 and 6, then the totals
  kTotals,        // the mark totals, then the page
  kRedraw,        // the member line and the page
  kWait,          // the next key, nothing drawn
  kToDirectory,   // leave: RunArchiveBrowser answers 1
  kEndRun,        // leave: RunArchiveBrowser answers 0
};

using Action = Next (*)();

uint32_t LastShown() { return ArchiveList.shown - 1; }

// --- Leaving ------------------------------------------------------------

// Changed comments go back into the archive on every way out. The flag is
// the directory list's too: left set, the directory browser's next listing
// would write the archive folder's comment file for edits it never had.
void ExportChangedComments() {
  if (CommentsDirty) ExportComments();
  CommentsDirty = 0;
}

Next Quit() {
  BrowserOutcome = 1;
  ExportChangedComments();
  DrawTitleHeader(Full, kArchiveScheme);
  return Next::kEndRun;
}

// Back to the directory of the archive; a nested run ends instead.
Next Leave() {
  if (NestedMode) {
    ExportChangedComments();
    return Next::kEndRun;
  }
  if (PathIsPattern == 0) {
    // The run started on the archive itself: list its directory now.
    std::strcpy(CurrentPattern, "*.*");
    PathIsPattern = 1;
  }
  ExportChangedComments();
  return Next::kToDirectory;
}

Next LeaveUnlessNested() { return NestedMode ? Next::kRedraw : Leave(); }

Next Escape() {
  if (Settings.ESC_RET && !NestedMode) return Leave();
  if (Settings.QQUIT || ChooseFromMenu(QuitQuestion(), YesNoMenu) == 0)
    return Quit();
  return Next::kWait;
}

// --- Cursor and paging ----------------------------------------------------

Next CursorUp() {
  if (ShiftHeld()) {
    ArchiveList.cursor = ArchiveList.top = 0;
    return Next::kRedraw;
  }
  if (ArchiveList.cursor == 0) {
    Beep();
    return Next::kWait;
  }
  --ArchiveList.cursor;
  return Next::kRedraw;
}

Next CursorDown() {
  if (ShiftHeld()) {
    ArchiveList.cursor = LastShown();
    ArchiveList.top = ArchiveList.shown >= kLastPageBack
                          ? ArchiveList.shown - kLastPageBack
                          : 0;
    PageEnd = kPageEndInvalid;
    return Next::kRedraw;
  }
  if (ArchiveList.cursor == LastShown()) {
    Beep();
    return Next::kWait;
  }
  ++ArchiveList.cursor;
  return Next::kRedraw;
}

Next RollUp() {
  ArchiveList.cursor += kRollStep;
  if (ArchiveList.cursor >= ArchiveList.shown) {
    ArchiveList.cursor = LastShown();
    Beep();
  }
  ArchiveList.top = ArchiveList.cursor;
  PageEnd = kPageEndInvalid;
  return Next::kRedraw;
}

Next RollDown() {
  if (ArchiveList.cursor > kRollStep) {
    ArchiveList.cursor -= kRollStep;
  } else {
    ArchiveList.cursor = 0;
    Beep();
  }
  ArchiveList.top = ArchiveList.cursor;
  return Next::kRedraw;
}

Next EditComment() {
  EditMemberComment();
  return Next::kRedraw;
}

Next CursorRight() {
  if (Settings.LZH_RA && Settings.PK_DISP) return EditComment();
  return RollUp();
}

// --- Marks ----------------------------------------------------------------

Next MarkInPlace() {
  ToggleMemberMark(ArchiveList.cursor);
  return Next::kTotals;
}

Next MarkAndMoveDown() {
  ToggleMemberMark(ArchiveList.cursor);
  if (ArchiveList.cursor != LastShown()) ++ArchiveList.cursor;
  return Next::kTotals;
}

// With marks and without SHIFT every mark goes; otherwise every shown
// member's mark flips.
Next ChangeAllMarks(bool shift) {
  if (MarkedCount != 0 && !shift)
    ClearMemberMarks(ArchiveList.shown);
  else
    InvertMemberMarks();
  return Next::kTotals;
}

Next HomeClr() { return ChangeAllMarks(ShiftHeld()); }
Next ShiftHomeClr() { return ChangeAllMarks(true); }

// --- Display, order, list file -----------------------------------------------

Next FlipSizesAndComments() {
  Settings.PK_DISP ^= 1;
  return Next::kFullRedraw;
}

Next ChooseSortOrder() {
  if (SortArchiveList(kAskSortKey, ArchiveList.shown) != 0)
    return Next::kRedraw;
  return Next::kHome;
}

Next ListFile() {
  WriteListFile();
  return Next::kRedraw;
}

// --- Patterns and the command line -------------------------------------------

Next MarkByPatternKey() {
  return MarkByPattern(MarkMatchingMembers) == 0 ? Next::kTotals
                                                 : Next::kRedraw;
}

// SHIFT + ':' (the main keyboard's '*'); ':' alone does nothing.
Next ShiftColon() { return ShiftHeld() ? MarkByPatternKey() : Next::kWait; }

// Narrowing by the pattern in InputBuffer: the matches sorted, the marks
// cleared; a pattern that matches nothing leaves the list as it was.
Next NarrowByInput() {
  if (FilterArchiveList() == 0) return Next::kFullRedraw;
  SortArchiveList(ArchiveSortKey, ArchiveList.shown);
  ClearMemberMarks(ArchiveList.count);
  return Next::kHome;
}

Next Narrow() {
  std::strcpy(InputBuffer, ArchivePattern);
  if (PromptInput("[ 検索ﾌｧｲﾙ名 ]"_sj, kPatternMaxText) != 0)
    return Next::kRedraw;
  if (InputBuffer[0] == '\0') std::strcpy(InputBuffer, "*.*");
  UpperCaseAscii(InputBuffer);
  return NarrowByInput();
}

Next RunCommand() {
  return RunTypedCommandLine(kArchiveScheme) ? Next::kHeaderRedraw
                                             : Next::kRedraw;
}

// --- The member commands ---------------------------------------------------

Next AfterChild(bool ran) { return ran ? Next::kHeaderRedraw : Next::kRedraw; }

Next View() { return AfterChild(ViewMember()); }
Next Edit() { return AfterChild(EditMember()); }
Next OpenByExtension() { return AfterChild(OpenMemberByExtension()); }

Next ExtractFlat() {
  ExtractMembers(kExtractFlat);
  return Next::kHeaderRedraw;
}

Next ExtractWithDirectories() {
  ExtractMembers(kExtractWithDirectories);
  return Next::kHeaderRedraw;
}

Next CreateArchive() {
  CreateArchiveFromMarked();
  return Next::kHeaderRedraw;
}

// D, and then: members still shown, home; only members outside the
// pattern left, message 22 and every member shown again; none left,
// message 21 and back to the directory.
Next Delete() {
  if (DeleteMembers() != 0) return Next::kHeaderRedraw;
  DrawTitleHeader(Full, kArchiveScheme);
  ShowKeyGuide(kArchiveGuide);
  if (ArchiveList.shown != 0) return Next::kReset;
  if (ArchiveList.count != 0) {
    ShowMessage(kAllShownDeleted);
    WaitAnyKeyPopup();
    std::strcpy(InputBuffer, "*.*");
    return NarrowByInput();
  }
  ShowMessage(kAllDeleted);
  WaitAnyKeyPopup();
  return Leave();
}

// --- The key table --------------------------------------------------------

constexpr uint8_t F(int n) { return kScanF1 + n - 1; }
constexpr uint8_t ShiftF(int n) { return kScanShiftF1 + n - 1; }

struct ArchiveKey {
  uint8_t scan;
  Action action;
};

const ArchiveKey kArchiveKeys[] = {
    {kScanEsc, Escape},
    {kScanQ, Quit},
    {F(10), Quit},
    {kScanBs, Leave},
    {kScanB, LeaveUnlessNested},
    {F(1), LeaveUnlessNested},
    {kScanUp, CursorUp},
    {kScanDown, CursorDown},
    {kScanRollUp, RollUp},
    {kScanRight, CursorRight},
    {kScanRollDown, RollDown},
    {kScanLeft, RollDown},
    {kScanTab, MarkInPlace},
    {kScanSpace, MarkAndMoveDown},
    {kScanHomeClr, HomeClr},
    {kScanShiftHomeClr, ShiftHomeClr},
    {kScan1, FlipSizesAndComments},
    {kScanSlash, FlipSizesAndComments},
    {kScanPadSlash, FlipSizesAndComments},
    {kScanPad1, FlipSizesAndComments},
    {kScanColon, ShiftColon},
    {kScanPadStar, MarkByPatternKey},
    {kScanF, Narrow},
    {F(7), Narrow},
    {kScanS, ChooseSortOrder},
    {ShiftF(7), ChooseSortOrder},
    {kScanI, EditComment},
    {ShiftF(10), EditComment},
    {kScanReturn, OpenByExtension},
    {kScanV, View},
    {F(9), View},
    {kScanE, Edit},
    {ShiftF(9), Edit},
    {kScanU, ExtractFlat},
    {F(3), ExtractFlat},
    {kScanX, ExtractWithDirectories},
    {ShiftF(3), ExtractWithDirectories},
    {kScanD, Delete},
    {F(5), Delete},
    {kScanG, CreateArchive},
    {F(2), CreateArchive},
    {kScanH, RunCommand},
    {ShiftF(8), RunCommand},
    {kScanP, ListFile},
    {ShiftF(1), ListFile},
};

Next Dispatch(KeyStroke key) {
  for (const ArchiveKey& entry : kArchiveKeys)
    if (entry.scan == KeyScan(key)) return entry.action();
  return Next::kRedraw;
}

// --- The display loop -------------------------------------------------------

void RefreshCurrentMember() {
  std::strcpy(CurrentMemberName, MemberName(ArchiveList[ArchiveList.cursor]));
}

void DrawFromMemberLine() {
  RefreshCurrentMember();
  DrawMemberInfo();
  ShowArchivePage();
}

// The whole screen again, the cursor and the page top kept: after a
// change of the terminal's size.
void RedrawArchiveBrowser() {
  DrawTitleHeader(Full, kArchiveScheme);
  ShowKeyGuide(kArchiveGuide);
  DrawArchiveHeader();
  DrawMemberTotals();
  PageEnd = kPageEndInvalid;
  DrawFromMemberLine();
}

// Draws from the entry point `next` names on.
void Draw(Next next) {
  if (next == Next::kHeaderRedraw) {
    DrawTitleHeader(Full, kArchiveScheme);
    ShowKeyGuide(kArchiveGuide);
    next = Next::kFullRedraw;
  }
  switch (next) {
    case Next::kReset:
      ClearMarkTotals();
      [[fallthrough]];
    case Next::kHome:
      ArchiveList.top = ArchiveList.cursor = 0;
      PageEnd = kPageEndInvalid;
      [[fallthrough]];
    case Next::kFullRedraw:
      DrawArchiveHeader();
      [[fallthrough]];
    case Next::kTotals:
      DrawMemberTotals();
      [[fallthrough]];
    case Next::kRedraw:
      DrawFromMemberLine();
      break;
    default:
      break;
  }
}

}  // namespace

int RunArchiveBrowser() {
  CommentsDirty = 0;
  ListToFile = false;
  std::strcpy(ArchivePattern, "*.*");
  ArchiveList.shown = ArchiveList.count;
  ShowKeyGuide(kArchiveGuide);
  IndicatorColumn = 10;
  // A setting outside 1 to 5 (only a damaged program file holds one) keeps
  // the archive's order.
  const int initial = Settings.LZH_SORT;
  ArchiveSortKey = initial >= kSortMembersByName &&
                           initial <= kSortMembersByArchiveOrder
                       ? initial
                       : int{kSortMembersByArchiveOrder};
  SortArchiveList(ArchiveSortKey, ArchiveList.shown);
  ScreenRedrawScope on_resize(RedrawArchiveBrowser);
  Next next = Next::kReset;
  for (;;) {
    Draw(next);
    next = Dispatch(WaitKey());
    if (next == Next::kToDirectory || next == Next::kEndRun) break;
  }
  ReleaseArchiveBlock();
  return next == Next::kToDirectory ? 1 : 0;
}

}  // namespace zav
