// The header of every view and its status row.
//
//   row 0   title line: " 【 ＺＡvＫite 】 ", version, credits (to column 78)
//   row 1   framed: "Archive File: " and the path from column 17 (last 40
//           bytes), "Free:" and the free bytes in columns 64-77
//   row 2   divider (Short: the bottom edge of the frame)
//   row 3   the message row
//   row 4   the bottom edge, overwritten by the status row's mark totals
//
// Scheme 0 (directory views) draws labels and frame in COLOR_01 and the
// title in COLOR_02; scheme 1 (archive views) in COLOR_03 and COLOR_04.
// Values are always in COLOR_05.
#pragma once

#include <cstdint>

namespace zav {

enum HeaderLayout : int {
  Short = 0,            // rows 0-2, while an outside program runs
  Full = 1,             // rows 0-4
  FullWithoutFree = 2,  // Full without the free space (drive not ready)
};

enum HeaderScheme : int { kDirectoryScheme = 0, kArchiveScheme = 1 };

// Label colour of a scheme (the status row's fill colour).
uint8_t HeaderLabelColour(int scheme);

// Clears rows 0 to ScreenLastRow and draws the header for CurrentPath.
void DrawTitleHeader(int layout, int scheme);

// Rewrites the path field (padded to 40 columns) and the free space.
void RefreshPathAndFree();

// The free bytes of the drive (A, B, ...) in NumberText, with commas, in
// kilobytes, megabytes ... when the bytes do not fit the 14 columns of the
// field (FormatSizeToFit); returns the length of the text. A drive that
// does not answer shows 0.
int FreeBytesText(char drive_letter);

// FormatNumber with a comma before every group of three digits counted from
// the right (12,345), in NumberText; returns the new length (up to 13).
int FormatWithCommas(uint32_t value);

// Row 4 from column 2: the marked count and bytes (and packed bytes when
// not 0) in COLOR_26, or, with no marks, the frame's bottom line in the
// fill colour. Totals too long for their field (11 columns; 13 for the
// packed one) are shown in kilobytes, megabytes ... (FormatSizeToFit).
void DrawStatusRow(unsigned marks, uint64_t marked_bytes, uint64_t packed_bytes,
                   uint8_t fill_colour);

}  // namespace zav
