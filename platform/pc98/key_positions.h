// Where a character sits on the PC-98 keyboard: the key word the keyboard
// BIOS gives for a typed ASCII character, and whether SHIFT makes it.
#pragma once

#include <cstdint>

namespace pc98 {

// The key word for an ASCII character or control code as typed: letters and
// digits at their key positions, control codes 01h to 1Ah as CTRL with the
// letter's key (09h TAB, 0Dh RETURN and 1Bh ESC as those keys, 7Fh BS),
// "\" as the yen key, the symbols at their PC-98 positions. *shift tells
// whether the character needs SHIFT (capitals, most symbols). Characters
// above 7Fh get scan code 00h, as the input method delivers them.
uint16_t KeyWordForCharacter(uint8_t character, bool* shift);

}  // namespace pc98
