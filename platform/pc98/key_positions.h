// Where a character sits on the PC-98 keyboard: the key word the keyboard
// BIOS gives for a typed ASCII character, and whether SHIFT makes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pc98 {

// The key word for an ASCII character or control code as typed: letters and
// digits at their key positions, control codes 01h to 1Ah as CTRL with the
// letter's key (09h TAB, 0Dh RETURN and 1Bh ESC as those keys, 7Fh BS),
// "\" as the yen key, the symbols at their PC-98 positions. *shift tells
// whether the character needs SHIFT (capitals, most symbols). Characters
// above 7Fh get scan code 00h, as the input method delivers them.
uint16_t KeyWordForCharacter(uint8_t character, bool* shift);

// Typed UTF-8 text as the keyboard buffer receives it, character by
// character: an ASCII character is its key's word, a half-width katakana
// one word and a double-byte character two words (lead, then trail byte)
// with scan code 00h, as the input method stuffs them. A character that
// code page 932 cannot hold, or a byte that is not UTF-8, gives one entry
// marked refused (the beep) and no word.
// Bytes of the UTF-8 character that starts with `lead`; 1 for ASCII and for
// a byte that cannot start a character.
size_t Utf8Length(uint8_t lead);

struct TypedKey {
  uint16_t word;
  bool shift;
  bool refused;
};
std::vector<TypedKey> KeysForText(std::string_view utf8);

}  // namespace pc98
