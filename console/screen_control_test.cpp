#include "console/screen_control.h"

#include <gtest/gtest.h>

#include "console/text_screen.h"
#include "platform/msdos/console.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/headless.h"

namespace zav {
namespace {

TEST(ScreenControl, StartupMeasuresWithTheKeyLineAndShutdownGivesBack) {
  struct Case {
    int rows;
    int last_row;
    int dialog_row;
  };
  for (const Case& c : {Case{25, 23, 9}, Case{20, 18, 7}, Case{40, 38, 17}}) {
    pc98::headless::Start(c.rows);
    TextCursor = TextCursorPlace{};
    MoveTextCursor(0, 0);
    PutText("old screen");
    ConsoleStartup();
    EXPECT_EQ(ScreenLastRow, c.last_row);
    EXPECT_EQ(DialogTopRow, c.dialog_row);
    EXPECT_FALSE(dos::KeyLineShown());
    EXPECT_FALSE(pc98::CurrentDisplayState().cursor_shown);
    EXPECT_EQ(pc98::RowText(0, 0, 10), "          ");
    ConsoleShutdown();
    EXPECT_TRUE(dos::KeyLineShown());
    EXPECT_TRUE(pc98::CurrentDisplayState().cursor_shown);
  }
}

TEST(ScreenControl, CursorAndScrollRegionForChildren) {
  pc98::headless::Start();
  ConsoleStartup();
  SetCursor(7, 12);
  EXPECT_EQ(dos::ConsoleCursorColumn(), 7);
  EXPECT_EQ(GetConsoleRow(), 12);
  EXPECT_EQ(pc98::CurrentDisplayState().cursor_column, 7);
  EXPECT_EQ(pc98::CurrentDisplayState().cursor_row, 12);

  SetKeyLineDisplay(true);
  int top = dos::ScrollRegionTop(), bottom = dos::ScrollRegionBottom();
  LimitScrollRegion(0);
  EXPECT_EQ(dos::ScrollRegionTop(), 5);
  EXPECT_EQ(dos::ScrollRegionBottom(), 23);
  LimitScrollRegion(1);
  EXPECT_EQ(dos::ScrollRegionTop(), top);
  EXPECT_EQ(dos::ScrollRegionBottom(), bottom);

  SetCursor(0, 3);
  DosWrite(
      "\x07"
      "DOS");
  EXPECT_EQ(pc98::headless::Bells(), 1);
  EXPECT_EQ(pc98::RowText(3, 0, 3), "DOS");
}

}  // namespace
}  // namespace zav
