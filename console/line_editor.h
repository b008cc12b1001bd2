// The one-line text editor of every prompt.
//
// It edits a NUL-terminated Shift-JIS buffer of at most max bytes in a
// field of max cells that starts at the TextCursor, reading characters
// through MS-DOS (so the input method can deliver kanji). The cursor never
// stands past the last cell of the field nor inside a double-byte
// character; a text never grows beyond max bytes and never holds half a
// character. Keys while editing (MS-DOS sends these codes for the keys
// named while the editor runs):
//   ESC 1Bh, UP 05h, DOWN 18h, RETURN 0Dh   end the edit
//   HOME/CLR 17h   empty the text          CTRL+A 01h / CTRL+F 06h  start/end
//   LEFT 13h / RIGHT 04h   one character, with SHIFT to the start / end
//   INS 16h   insert or overwrite          DEL 07h / BS 08h  delete
// Anything that cannot be applied beeps and leaves the text as it was.
#pragma once

#include <cstdint>

namespace zav {

// 0 insert, 1 overwrite (the mode outside the editor).
extern uint8_t EditInsertMode;

// Returns the byte that ended the edit: 1Bh, 05h, 18h or 0Dh. The buffer
// holds max + 1 bytes or more; a longer text in it is first cut to max
// bytes as CutWithoutSplitting cuts.
uint8_t EditLine(char* buffer, int max, uint8_t attribute);

}  // namespace zav
