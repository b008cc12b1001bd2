// The headless screen: the machine with its VRAM in memory, keys from a
// script and sounds counted. Screen tests run the program's screens on it
// and read rows back as UTF-8 (pc98::RowText).
//
// Scripted keys arrive one at a time, each when the program waits for a
// key, so a key wait's discarding of type-ahead never eats them; keys that
// must be waiting already (type-ahead) are put in with TypeAhead. When the
// program waits and the script is used up, ScriptExhausted is thrown, so a
// test that forgot a key fails instead of hanging.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pc98::headless {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

// Installs a fresh headless screen of `rows` rows (20 to kVramRows): VRAM
// cleared to blanks in attribute E1h, empty key buffer and script, no SHIFT,
// no sounds, MS-DOS's console state as at boot.
void Start(int rows = 25);

// Keys for the script: a key word with its SHIFT state; text as a user
// types it (each ASCII character at its key, others as the input method
// delivers them); a SHIFT press or release on its own.
void PushKey(uint16_t word, bool shift = false);
void PushText(std::string_view utf8);
void PushShift(bool held);
// The display changes to `rows` rows (20 to kVramRows) while the program
// waits; the program takes the new size when it is ready (display.h).
void PushResize(int rows);
// A key already waiting in the buffer.
void TypeAhead(uint16_t word, bool shift = false);
// Whether SHIFT alone is reported, as under the kitty keyboard protocol
// (the default), or only with keys, as on other terminals.
void ReportShiftAlone(bool reported);
size_t ScriptLeft();

// Buzzer clicks and console bells sounded since Start.
int Beeps();
int Bells();

// What was written straight to the display as console text (Shift-JIS).
const std::string& ConsoleText();

// Between GiveTerminalToChild and TakeTerminalBack (terminal_handover.h).
bool ChildOwnsTerminal();

}  // namespace pc98::headless
