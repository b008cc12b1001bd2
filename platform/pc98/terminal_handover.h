// Handing the terminal to a child program and taking it back, for the
// child runner.
//
//   pc98::GiveTerminalToChild();   // after the screen is prepared
//   ... fork, exec, wait ...
//   pc98::TakeTerminalBack();
//
// While the child runs the terminal is in the modes the user had (cooked,
// whatever an earlier child left) with the cursor shown at MS-DOS's console
// cursor, and, when the program limited MS-DOS's scroll region below its
// header (LimitScrollRegion), that region is set on the terminal so the
// header rows stay while the child's output scrolls; otherwise the child
// has the whole screen. The keyboard protocol is off, so the child gets
// ordinary keys, and SIGINT and SIGQUIT typed at the terminal are the
// child's, not the program's.
#pragma once

namespace pc98 {

// Shows the screen as the program drew it, then gives the terminal away.
void GiveTerminalToChild();

// Raw mode again; the keys typed meanwhile are thrown away and the display
// is forgotten (ForgetDisplay): the child's output stays readable until
// the program redraws, and console text (DosWrite) follows it at the
// terminal's cursor, still inside the child's scroll region.
void TakeTerminalBack();

}  // namespace pc98
