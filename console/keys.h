// Command keys: waiting for a key, the WordStar key translation, the HELP
// key, the ESC test for long operations and the SHIFT test.
//
// A KeyStroke holds the PC-98 scan code in its low byte (every dispatch is
// on it) and the character code in its high byte, the reverse of the key
// word the keyboard BIOS gives. Text for input fields does not come through
// here: the line editor reads characters through MS-DOS.
#pragma once

#include <cstdint>

namespace zav {

using KeyStroke = uint16_t;

inline uint8_t KeyScan(KeyStroke key) { return key & 0xFF; }
inline uint8_t KeyChar(KeyStroke key) { return key >> 8; }

// The character of the last key returned, a-z upper-cased.
extern uint8_t LastKeyChar;

// The control keys that stand for cursor and editing keys, as BIOS key
// words (scan code high): a key matches only when both bytes are equal.
struct KeyTranslationPair {
  uint16_t key;
  uint16_t becomes;
};
inline constexpr int kKeyTranslations = 11;
extern const KeyTranslationPair KeyTranslation[kKeyTranslations];

// Discards the keys typed ahead, then waits for a key without using the
// processor; while it waits, function-key labels that follow SHIFT are
// switched as SHIFT is pressed and released, and the view in front is laid
// out again when the terminal changes size (console/screen_resize.h). HELP is handled here (SHIFT not
// held: the graphic screen is shown or hidden; held: the text screen is
// hidden until the next key, which is consumed) and never returned; nor is
// a character stuffed into the keyboard buffer with scan code 00h.
KeyStroke WaitKey();

// As WaitKey, but takes a key already typed without discarding it first
// (while it waits, the view follows SHIFT and the terminal's size alike).
KeyStroke ReadKey();

// Takes a waiting key, if any: true when it was ESC. Any other key is lost.
bool PollEscape();

// True while SHIFT is held.
bool ShiftHeld();

}  // namespace zav
