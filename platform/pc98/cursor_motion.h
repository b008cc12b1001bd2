// The cheapest bytes that move a terminal's cursor.
//
// Positions are 0-based (column, row) on the screen; the sequences are
// 1-based. Relative moves assume raw output (LF goes straight down, CR to
// column 0) and a scroll region over the whole screen, so a line feed above
// the last row never scrolls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc98 {

struct TermPos {
  int column = 0;
  int row = 0;
  bool operator==(const TermPos&) const = default;
};

// Absolute move (CUP).
std::string MoveTo(TermPos to);

// The shortest of: nothing, CUP, and the relative forms (CR, BS, LF, RI,
// CUF/CUB/CUD/CUU, CHA, VPA and their combinations). `from` nullopt: the
// cursor is not known, so only CUP will do. `gap`, when given, is the text
// the terminal already shows on the row from `from` up to `to` in the look
// it is set to; sending it again is one more way to move right.
std::string CursorMove(std::optional<TermPos> from, TermPos to,
                       std::optional<std::string_view> gap = std::nullopt);

}  // namespace pc98
