// The PC-98 keyboard as the keyboard BIOS offers it: a buffer of key words
// (scan code in the high byte, character in the low byte), a sense call, a
// read call and the SHIFT bit of the shift-status byte.
//
// Text typed on the host arrives as UTF-8 and enters the buffer as
// Shift-JIS: an ASCII character is one key word with its key's scan code; a
// half-width katakana is one word and a double-byte character two words
// (lead, then trail byte) with scan code 00h, as the input method stuffs
// them on the real machine. A character that code page 932 cannot hold is
// answered by the beep and never enters the buffer.
#pragma once

#include <cstdint>

namespace pc98 {

// INT 18h AH=01h: true when a key word is waiting. Never blocks.
bool KeyWaiting();

// INT 18h AH=00h: takes the next key word, waiting for one if none is there.
// Waiting blocks in the back end: no CPU is used while idle.
uint16_t ReadKeyWord();

// BIOS byte 053Ah bit 0: SHIFT is held. Where the terminal reports SHIFT
// only together with a key, this is the SHIFT state of the last key taken,
// until the type-ahead is discarded before the next key is waited for: the
// key has been handled then, and SHIFT counts as released.
bool ShiftHeld();

// INT 21h AX=0C00h: throws away every key typed ahead (and any half-decoded
// terminal input).
void DiscardTypeAhead();

// The idle of a key wait (INT 28h and the sense call in a loop, without the
// loop): blocks until a key word is waiting, ShiftHeld() differs from
// `shift_drawn` or the display changes size (display.h), then returns.
// Returns at once when either of the first two is already true.
void WaitForKeyOrShift(bool shift_drawn);

}  // namespace pc98
