// The archive browser's screen below the title header (rows 0-4 in the
// archive scheme, the mark totals on row 4).
//
//   row 2    the position indicator: one letter (n e s d p for the sort
//            key, upper case with LZH_DIR) at column
//            2 + cursor x 75 / (shown - 1), none with one member shown
//   row 3    the cursor member: its path from column 3 (38 cells, or
//            "..." and its last 35 bytes), its size right-aligned in
//            43-49, " Bytes", ratio and stamp from column 57
//   row 6    "《  NAME  》  " with the shown count (and "/count" when
//            narrowed) and " Files", the column caption from column 45
//   rows 7-  the page (archive/directory_view.h)
#pragma once

#include <cstdint>

namespace zav {

// Index after the last member on the page; kPageEndInvalid makes the next
// page start where the top says.
inline constexpr uint32_t kPageEndInvalid = UINT32_MAX;
extern uint32_t PageEnd;

// Column of the position indicator on row 2 (10 at the start).
extern uint8_t IndicatorColumn;

// Row 3's background and row 6.
void DrawArchiveHeader();

// The position indicator and the cursor member's line on row 3.
void DrawMemberInfo();

// The three totals on row 4.
void DrawMemberTotals();

// The page that holds the cursor member, drawn with it highlighted: from
// the top, which follows the cursor down one member at a time.
void ShowArchivePage();

}  // namespace zav
