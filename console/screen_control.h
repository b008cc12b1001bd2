// The hardware cursor, MS-DOS's console settings that the program changes
// while it runs (function-key line, console cursor, scroll region), MS-DOS's
// fast console output, and the take-over and give-back of the screen.
#pragma once

namespace zav {

// Places the hardware cursor and MS-DOS's console cursor on the cell, so
// that MS-DOS output after a child program or after the run goes on there.
void SetCursor(int column, int row);

// Hardware cursor display on or off.
void ShowCursor(bool on);

// MS-DOS's own function-key line on or off (by its escape sequence).
void SetKeyLineDisplay(bool on);

// MS-DOS's console cursor row.
int GetConsoleRow();

// restore = 0: saves MS-DOS's scroll region and limits it to rows 5 to
// ScreenLastRow, so a child's output scrolls below the header rows.
// restore = 1: puts the saved region back.
void LimitScrollRegion(int restore);

// Writes the bytes of the NUL-terminated text through MS-DOS's fast console
// output (07h rings MS-DOS's bell).
void DosWrite(const char* text);

// Takes the screen over: hides MS-DOS's key line (remembering its state),
// measures ScreenLastRow with the key line shown, hides the cursor, clears
// the content area and sets DialogTopRow.
void ConsoleStartup();

// Gives it back: MS-DOS's key line as it was, the cursor shown.
void ConsoleShutdown();

// After the display changed size (pc98::TakeDisplayRows): MS-DOS's console
// follows it, and ScreenLastRow and DialogTopRow are measured again as
// ConsoleStartup measures them. Nothing is drawn.
void ConsoleResize();

}  // namespace zav
