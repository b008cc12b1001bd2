// What a display back end provides to the machine layer (platform/ only).
//
// The machine layer keeps the state the PC-98 keeps — VRAM, the key buffer,
// the SHIFT bit, the cursor, the layers, MS-DOS's console bytes — and calls
// the back end for what touches the outside: showing, reading input,
// sounding. Exactly one back end is in use at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace pc98 {

class Backend {
 public:
  virtual ~Backend() = default;

  // Rows of the display as the program lays it out, 20 to kVramRows.
  virtual int Rows() const = 0;

  // The display changed size: the rows it has now (at most kVramRows) when
  // they differ from Rows() and it is large enough for the screen, else 0.
  virtual int ResizedRows() const { return 0; }
  // The program lays the screen out for ResizedRows() from now on: Rows()
  // becomes it.
  virtual void AcceptResize() {}

  // Shows the VRAM cells marked written (and clears their marks), the
  // cursor position, visibility and shape, and the text layer's state.
  virtual void Flush() = 0;

  // Drops the belief about what the display shows (a child wrote to it).
  virtual void Forget() = 0;

  // Moves input that has arrived into the key buffer (PushKeyWord,
  // SetShiftState). When nothing has arrived, waits up to timeout_ms
  // (-1: without limit) for input, a SHIFT change or a change of the
  // display's size (NoteDisplayResized). Input that begins a key sequence
  // is waited on until the sequence is whole, at most the escape time,
  // also with timeout_ms 0.
  virtual void Pump(int timeout_ms) = 0;

  // Drops input that has arrived but is not yet in the key buffer.
  virtual void DiscardInput() = 0;

  // SHIFT pressed and released alone is reported (SetShiftState between
  // keys); otherwise SHIFT is known only with the key it was held for.
  virtual bool ReportsShiftAlone() const { return true; }

  // The buzzer click (refused key) and MS-DOS's bell (BEL through the
  // console), which the user should be able to tell apart.
  virtual void Beep() = 0;
  virtual void Bell() = 0;

  // Console text written straight to the display after a child's output
  // (Shift-JIS). CR and LF are passed as they are.
  virtual void WriteConsole(std::string_view shift_jis) = 0;

  // A child program takes the display and keyboard over, and gives them
  // back (terminal_handover.h). A back end without a real terminal has
  // nothing to hand over.
  virtual void GiveToChild() {}
  virtual void TakeFromChild() {}
};

// Installs the back end in use, replacing the previous one.
void UseBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();

// The key buffer, filled by the back ends.
void PushKeyWord(uint16_t word, bool shift);
void SetShiftState(bool held);
// The display changed size (or became too small, or large enough again):
// a key wait returns to let the program look.
void NoteDisplayResized();

// The display state the back ends show.
struct DisplayState {
  int cursor_column = 0;
  int cursor_row = 0;
  bool cursor_shown = true;
  bool cursor_lower_half = false;
  bool text_layer_shown = true;
  bool graphic_layer_shown = false;
  // Set by ForgetDisplay, cleared by the next flush that shows written
  // cells: until then console text goes straight to the display, after the
  // child's output, instead of into the VRAM.
  bool display_is_childs = false;
};
const DisplayState& CurrentDisplayState();

}  // namespace pc98
