// The directory browser's screen below the header (rows 0-4, with the
// status message on row 3 and the mark totals on row 4).
//
//   row 3, columns 54-77   the cursor entry's size (8 columns) and, from
//                          column 63, its date and time (15 columns)
//   row 5                  the entry count and " Files" from column 5
//                          (" Files (more not listed)" when the read
//                          stopped at the list's capacity); two blanks
//                          on, up to column 50, the cursor entry's host
//                          name when the list shows an alias for it;
//                          " Page : n/m" from column 53 (further left when
//                          it would run into "Sort"); "Sort : x" from
//                          column 70 (x from "nesdp" by SEL_SORT, upper
//                          case while SEL_DIR is on)
//   rows 6 to 5+ListRows   the page: entry i on row 6 + i mod ListRows,
//                          column 1 + width x ((i mod page size) / ListRows)
//
// Columns (MODE) and width: 1 -> 80, 2 -> 40, 3 -> 28, 5 -> 16. An entry is
// a mark column, the name in 13 columns, then in modes 1 to 3 the size in 8,
// in modes 1 and 2 the date and time (15 columns, 18 with the seconds in
// mode 1), and in mode 1 four blanks and the comment in 33: 77, 37, 22 and
// 14 columns.
#pragma once

namespace zav {

// The row of the page's first entry; list rows: the last content row minus
// it (17 on a 25-line screen), set again by every full redraw so that the
// page follows the screen's size.
inline constexpr int kFirstListRow = 6;
extern int ListRows;

// Index of the cursor entry.
extern int Cursor;

int Columns();  // the MODE setting: 1, 2, 3 or 5
int PageSize();
int PageOf(int index);
int FirstOfPage();  // of the cursor's page
int LastOfPage();
int PageCount();

// Draws entry `index` at its place on the page, with the cursor highlight
// when `highlighted`; drawing the cursor entry also rewrites its size and
// date on row 3.
void DrawFileEntry(int index, bool highlighted);

// The page line of row 5 (clearing everything below it), the entries of the
// cursor's page and the cursor entry highlighted.
void DrawPage();

// After the cursor moved from `previous`: the page when the cursor changed
// page, otherwise the entry it left and the entry it reached.
void ShowCursorMove(int previous);

// The mark totals on header row 4.
void DrawMarkTotals();

// ListRows for the screen's size, then the status message, function-key
// labels, mark totals, count line and, when the list is not empty, the
// page.
void FullRedraw();

}  // namespace zav
