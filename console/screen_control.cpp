#include "console/screen_control.h"

#include <string_view>

#include "console/text_screen.h"
#include "platform/msdos/console.h"
#include "platform/pc98/display.h"

namespace zav {
namespace {

// ESC "[>1" and the final character: 'l' shows the key line, 'h' hides it.
char key_line_sequence[] = "\x1B[>1?";
bool saved_key_line_shown = true;
int saved_scroll_top = 0;
int saved_scroll_bottom = 0;

// The last content row is the bottom of MS-DOS's scroll region while its
// key line is shown: the row below is the key line's.
void MeasureScreen() {
  SetKeyLineDisplay(true);
  ScreenLastRow = static_cast<uint8_t>(dos::ScrollRegionBottom());
  SetKeyLineDisplay(false);
  DialogTopRow = static_cast<uint8_t>(ScreenLastRow / 2 - 2);
}

}  // namespace

void SetCursor(int column, int row) {
  pc98::SetCursorPosition(column, row);
  dos::SetConsoleCursor(column, row);
}

void ShowCursor(bool on) { pc98::ShowCursor(on); }

void SetKeyLineDisplay(bool on) {
  key_line_sequence[sizeof key_line_sequence - 2] = on ? 'l' : 'h';
  DosWrite(key_line_sequence);
}

int GetConsoleRow() { return dos::ConsoleCursorRow(); }

void LimitScrollRegion(int restore) {
  if (restore) {
    dos::SetScrollRegion(saved_scroll_top, saved_scroll_bottom);
    return;
  }
  saved_scroll_top = dos::ScrollRegionTop();
  saved_scroll_bottom = dos::ScrollRegionBottom();
  dos::SetScrollRegion(5, ScreenLastRow);
}

void DosWrite(const char* text) { dos::ConsoleWrite(std::string_view(text)); }

// The PC-98 also picks its text memory here (the high-resolution machines
// keep it elsewhere) and sets bit 5 of the BIOS flag byte 0500h for the run;
// both belong to the machine layer, which has one text memory and no such
// flag, so neither step exists here.
void ConsoleStartup() {
  saved_key_line_shown = dos::KeyLineShown();
  MeasureScreen();
  ShowCursor(false);
  ClearScreen(kClearContent);
}

void ConsoleResize() {
  dos::ResizeConsole(pc98::DisplayRows());
  MeasureScreen();
}

void ConsoleShutdown() {
  SetKeyLineDisplay(saved_key_line_shown);
  ShowCursor(true);
  pc98::Flush();
}

}  // namespace zav
