// The program's terminal: the PC-98 screen and keyboard on the terminal the
// program was started from.
//
// The program entry calls StartTerminal before anything else and
// StopTerminal at the end:
//
//   std::string error;
//   if (!pc98::StartTerminal(&error)) {
//     std::fprintf(stderr, "zav: %s\n", error.c_str());
//     return 5;
//   }
//   ...                       // the run: VRAM, keys, children
//   pc98::StopTerminal();     // after the farewell is written
//
// Between the two the terminal is in raw mode on its main screen (no
// alternate screen: the rows the program leaves stay above the shell's
// prompt), written in UTF-8, and the display has as many rows as the
// terminal (at most kVramRows). The screen is drawn on black
// (terminal_look.h) unless ZAV_BACKGROUND=terminal asks for the terminal's
// own background. The terminal is given back on every way
// out: StopTerminal, exit() without it (an atexit handler) and every
// signal that ends the process; SIGTSTP gives it back until SIGCONT
// (terminal_signals.h).
#pragma once

#include <string>

namespace pc98 {

// Takes the terminal over and installs the terminal back end: MS-DOS's
// console state as at boot for its number of rows, the VRAM blank, the
// screen pushed into the scrollback, the kitty keyboard protocol on where
// the terminal offers it. Returns false, with a one-line message in
// *error and nothing drawn, when standard input or output is not a
// terminal, the terminal cannot move its cursor (TERM unset or "dumb") or
// it has fewer than 80 columns or 20 rows.
bool StartTerminal(std::string* error);

// Shows what the program last wrote, leaves the cursor at MS-DOS's console
// cursor (where the shell's prompt then appears) and gives the terminal
// back: cooked mode, cursor shown in its usual shape, attributes reset,
// scroll region over the whole screen, keyboard protocol off. Safe to call
// more than once; nothing is drawn afterwards.
void StopTerminal();

}  // namespace pc98
