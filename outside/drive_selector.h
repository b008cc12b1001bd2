// The drive selector "[ ドライブ ]": a frame with the letters of the
// drives MS-DOS reports, one chosen with the letter keys, LEFT and RIGHT,
// confirmed with RETURN once the drive answers.
//
//   frame   left column 35 - m (m drives), top row DialogTopRow, inner
//           width 2 x (m + 3) but at least 16, inner height 3, COLOR_23;
//           the title from column left + 2 on the row below the top
//   letters A to the last drive from column left + 6 on row top + 3, each
//           with a blank after it, in COLOR_25 AND F1h, the chosen one
//           reversed
#pragma once

namespace zav {

// The letter last confirmed while DRV_SV is on, or 0; kept for the run.
extern char LastChosenDrive;

// Opens the selector on `start_letter` (on LastChosenDrive instead when
// DRV_SV is on and one was confirmed). With DRV_CR off a letter key
// confirms at once; with it on the letter only moves the choice. A drive
// that is not ready gives message 3 and a beep and the selector stays
// open (the message row shows what it showed before after the next key).
// The key labels do not follow SHIFT meanwhile. Returns the confirmed
// letter, or 0 for ESC.
char ChooseDrive(char start_letter);

}  // namespace zav
