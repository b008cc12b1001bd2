// The escape sequences terminals send for keys, as a table of
// {sequence, key}.
//
// A sequence is looked up in its plain form: CSI "n~", CSI letter, SS3
// letter or the Linux console's CSI "[" letter, with the modifier
// parameter taken out (decoded by the caller). Covered: xterm and its kin
// (VTE, kitty, foot, WezTerm, tmux, screen, iTerm2, Windows Terminal) in
// normal and application cursor mode, rxvt and the Linux console.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc98 {

struct KeySequence {
  enum Flags : uint8_t {
    kShifted = 1,     // the sequence itself means SHIFT held
    kLegacyOnly = 2,  // rxvt / Linux console only: under the kitty protocol
                      // the same sequence is another key (F11 and up)
  };
  std::string_view sequence;
  uint8_t scan;
  uint8_t character;
  uint8_t flags;
};

// The entry for a plain-form sequence, or nullptr.
const KeySequence* FindKeySequence(std::string_view plain);

// The key word of a key with scan code and character when SHIFT is held or
// not: SHIFT gives f·1 to f·10 and HOME/CLR codes of their own.
uint16_t KeyWordWithShift(uint8_t scan, uint8_t character, bool shift);

// The keys the kitty keyboard protocol sends as CSI code "u" that are not
// characters: ESC, RETURN, TAB, BS and the keypad's editing keys. 0 when
// `code` is none of them.
uint16_t KittyFunctionalKey(uint32_t code);

// The kitty protocol's codes for the left and right SHIFT keys.
inline constexpr uint32_t kKittyLeftShift = 57441;
inline constexpr uint32_t kKittyRightShift = 57447;

}  // namespace pc98
