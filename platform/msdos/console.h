// MS-DOS's console: the fast console output (INT 29h), the direct console
// input (INT 21h AH=07h) with the key definitions of the extended console
// service (INT DCh), and the bytes of the console work area the program
// reads and writes: cursor position, scroll region, function-key line.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

// INT 29h, byte by byte: Shift-JIS text at the console cursor, CR, LF (which
// scrolls inside the scroll region), BS, and BEL 07h (the bell, louder than
// the buzzer click). The escape sequences ESC "[>1h" and ESC "[>1l" switch
// MS-DOS's function-key line off and on. What is written here is the
// terminal's own: the program's picture of the display is forgotten.
void ConsoleWrite(std::string_view bytes);

// INT 21h AH=07h: the next character byte typed, without echo, waiting for
// it. A key with a character code gives that code; INS, DEL, the cursor keys
// and HOME/CLR give the first byte of their current definition (the rest of
// a longer definition follows on later calls); other keys give nothing and
// are skipped.
uint8_t ReadCharNoEcho();

// INT DCh CL=0Ch / CL=0Dh for the key numbers 17h (INS), 18h (DEL),
// 19h (UP), 1Ah (LEFT), 1Bh (RIGHT), 1Ch (DOWN) and 1Dh (HOME/CLR): read or
// replace the key's definition, up to 6 bytes ended by a NUL or by the sixth
// byte. Returns 0, or -1 for a key number outside that range.
int GetKeyDefinition(int key_number, uint8_t definition[6]);
int SetKeyDefinition(int key_number, const uint8_t definition[6]);

// The console cursor (bytes 0000:071Ch column and 0000:0710h row): where
// ConsoleWrite and child programs continue. Setting it also places the
// terminal's own cursor there when the program gives the terminal away.
// ConsoleCursorPlacements counts the settings, so that the terminal can
// tell a child that follows another one with nothing set or drawn in
// between: that child goes on where the one before left the cursor, as on
// MS-DOS's one console.
void SetConsoleCursor(int column, int row);
int ConsoleCursorColumn();
int ConsoleCursorRow();
unsigned ConsoleCursorPlacements();

// MS-DOS's scroll region (bytes 0000:071Eh top and 0000:0712h bottom).
// With the function-key line shown the bottom is DisplayRows() - 2, with it
// hidden DisplayRows() - 1. A region narrower than the display is kept for
// the output of child programs until it is set back.
int ScrollRegionTop();
int ScrollRegionBottom();
void SetScrollRegion(int top, int bottom);

// Byte 0000:0711h: MS-DOS's function-key line is shown.
bool KeyLineShown();

// The display now has `rows` rows (pc98::TakeDisplayRows): the scroll
// region covers the new screen but the key line (when shown), as MS-DOS
// sets it for a new text mode, and the cursor stays on the screen.
void ResizeConsole(int rows);

}  // namespace dos
