// The PC-98 display: what the CRT BIOS and the text display controller do
// with the text VRAM, the cursor and the buzzer. Calls go to the back end in
// use (the terminal, or the headless screen of the tests).
#pragma once

namespace pc98 {

// Rows the display shows: the terminal's height, at most kVramRows.
int DisplayRows();

// The display can change size while the program runs (a terminal window
// resized). ResizedDisplayRows() is the number of rows it has now when the
// program has not taken them yet, and 0 when nothing changed or while the
// display is narrower than 80 columns or lower than 20 rows (it then shows
// a one-line notice instead of the screen, and keys typed meanwhile are
// dropped). Until the program takes the new size, the display shows the
// VRAM rows it has room for, at their places. TakeDisplayRows makes
// DisplayRows() the new number; the rows gained are shown from the next
// flush on. DisplayResizes() counts the changes seen, so that a key wait
// can return on each one (keyboard.h).
int ResizedDisplayRows();
void TakeDisplayRows();
unsigned DisplayResizes();

// Makes the display show the VRAM as it is now. Only cells written since the
// last flush that differ from what the display is believed to show are sent.
// Waiting for or polling the keyboard, sounding the buzzer and handing the
// terminal to a child flush first, so callers rarely need this.
void Flush();

// Forget what the display is believed to show, without repainting: a child
// program has written to the terminal, and its output must stay readable
// until the program redraws on its own. The next flush sends every cell the
// program writes from then on, and moves the cursor absolutely.
void ForgetDisplay();

// The hardware cursor (CRT BIOS 13h, 11h and 12h) and its shape (the
// display controller's CSRFORM command): a full-height block, or the lower
// half of the cell while a text field is in insert mode.
void SetCursorPosition(int column, int row);
void ShowCursor(bool on);
enum class CursorShape { kFullHeight, kLowerHalf };
void SetCursorShape(CursorShape shape);

// The text layer (CRT BIOS 0Ch shows it, 0Dh hides it) and the graphic
// layer (40h, 41h). The graphic layer has nothing to show on a terminal but
// its state is kept, as BIOS byte 054Ch keeps it.
void ShowTextLayer(bool on);
void ShowGraphicLayer(bool on);
bool GraphicLayerShown();

// The buzzer click for a refused key: short, audible where the display can
// sound, counted by the headless screen.
void Beep();

}  // namespace pc98
