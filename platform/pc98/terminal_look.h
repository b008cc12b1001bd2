// How the attribute of a cell looks on an ANSI terminal, and the SGR
// sequence that changes the terminal from one look to another.
//
// The eight PC-98 colours (attribute bits 5 to 7, GRB) become the bright
// ANSI colours, which are as saturated as the PC-98's own. The screen is
// drawn on black, as the PC-98's is: every look sets the black background
// and white is bright white, so the bright colours stay readable on a
// terminal with a light background. A user who asks for the terminal's
// own background (SetBlackBackground(false)) gets it, with white the
// terminal's default foreground. Reverse,
// blink and underline map to SGR 7, 5 and 4. A hidden cell (bit 0 clear)
// is a blank in the plain look. A blank shows neither its colour nor its
// blink unless it is reversed or underlined, so such blanks all share the
// plain look: clearing the screen costs nothing and a space can be sent
// under whatever colour the terminal is set to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc98 {

struct Look {
  uint8_t colour = 7;  // PC-98 colour number: 0 black, 1 blue ... 7 white
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const Look&) const = default;
};

inline constexpr Look kPlainLook{};

// The look of a cell with the given attribute; `blank` says the cell shows
// only spaces.
Look LookOf(uint8_t attribute, bool blank);

// The black background on (the program's terminal sets it, unless the
// user asks for the terminal's own: terminal.h) or off (the terminal's own
// background and foreground; where the module starts).
void SetBlackBackground(bool on);

// The SGR sequence of the plain look from any state: what clearing the
// screen for the program's drawing is preceded by, so that erased cells
// take the program's background.
std::string PlainSgr();

// A space sent in this look shows as a plain blank.
inline bool BlankIsPlainIn(Look look) {
  return !look.reverse && !look.underline;
}

// The SGR sequence that changes the terminal's look from `from` (nullopt:
// not known, so the look is reset first) to `to`; "" when nothing changes.
// The shorter of resetting and changing only what differs is chosen.
std::string SgrChange(std::optional<Look> from, Look to);

}  // namespace pc98
