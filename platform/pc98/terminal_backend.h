// The terminal back end: the machine shown on a terminal in raw mode, keys
// read from it. platform/ only; the program starts and stops it through
// terminal.h, and a child program is handed the terminal through
// terminal_handover.h.
//
// Output goes out in one write() per flush. Input is read in poll(), which
// also watches the resize pipe and resolves a partial escape sequence
// after the escape time, so waiting for a key uses no CPU.
//
// Keys that arrive while the program is busy are dropped when it next
// discards the type-ahead, as the machine drops them. A program driving
// zav through a terminal (the end-to-end tests) cannot see from the screen
// whether zav has reached its next key wait, so the back end can tell it:
// with a key log it appends one byte per event, 'w' when it starts to wait
// for a key with nothing typed, 'k' for each key taken into the buffer and
// 'd' for each key dropped. A key sent after a 'w' that follows the 'k' of
// the key before is taken.
#pragma once

#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc98/backend.h"
#include "platform/pc98/cursor_motion.h"
#include "platform/pc98/key_decoder.h"
#include "platform/pc98/terminal_screen.h"

namespace pc98 {

// The smallest terminal the screen fits on.
inline constexpr int kMinimumColumns = 80;
inline constexpr int kMinimumRows = 20;

class TerminalBackend : public Backend {
 public:
  struct Options {
    int fd = -1;       // the terminal, for reading and writing
    int rows = 25;     // display rows
    termios cooked{};  // the modes the user had, for children and the end
    termios raw{};     // the program's own modes
    bool linux_console = false;  // TERM=linux: bell tones, no DECSCUSR
    int escape_time_ms = 50;
    int key_log_fd = -1;  // the key log (see above), or none
  };
  explicit TerminalBackend(const Options& options);

  // Pushes the screen off into the scrollback, so the program starts on
  // a blank screen with the shell's lines kept above it, and asks the
  // terminal two things without waiting for the answers, which are taken
  // whenever input is read: whether it speaks the kitty keyboard protocol
  // (CSI ? u, with DA1 after it), which is then switched on; and how wide
  // it draws ambiguous-width characters (a line and a Greek letter printed
  // on the bottom row, each followed by a cursor position report, then
  // erased), which chooses the glyphs (glyphs.h) and draws the screen
  // again when they change. A terminal that answers neither is used as it
  // is, without a moment's wait.
  void Begin();
  bool kitty_protocol() const { return kitty_; }
  // Shows the last flush, gives the modes back and leaves the cursor at
  // MS-DOS's console cursor. Nothing is sent afterwards.
  void End();

  int Rows() const override { return screen_.rows(); }
  int ResizedRows() const override;
  void AcceptResize() override;
  void Flush() override;
  void Forget() override { screen_.Forget(); }
  void Pump(int timeout_ms) override;
  void DiscardInput() override;
  bool ReportsShiftAlone() const override { return kitty_; }
  void Beep() override;
  void Bell() override;
  void WriteConsole(std::string_view shift_jis) override;
  void GiveToChild() override;
  void TakeFromChild() override;

  // The bytes that give the terminal back (also prepared for the signal
  // handlers): SGR reset, keyboard protocol off, scroll region reset,
  // cursor at `column`, `row`, shape reset, cursor shown, and everything
  // from the cursor to the end of the screen erased, so nothing the
  // program drew lies where the shell's output goes next.
  std::string RestoreBytes(int column, int row) const;

 private:
  // The same with `scroll_region` (bytes that set or reset it, or none) in
  // place of the reset, the cursor put `at` a place or (none) left where
  // it is.
  std::string HandOverBytes(std::string_view scroll_region,
                            std::optional<TermPos> at) const;
  TermPos CursorAt(int column, int row) const;  // kept on the screen
  void Send(std::string_view bytes);
  // Reads what has arrived; false when the terminal is gone.
  bool ReadInput(std::vector<KeyEvent>* events);
  // Hands the events on; true when a key arrived or SHIFT changed.
  bool Deliver(const std::vector<KeyEvent>& events, bool discarding);
  void OnResize(bool continued);
  void ShowTooSmall(int columns, int rows);
  void UpdateSignalRestore();
  void LogKeyEvent(char event);
  void TakeKittyOffer();
  void TakeWidthReport(int column);
  void AwaitAnswers();

  Options options_;
  TerminalScreen screen_;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point last_input_;
  int terminal_rows_;         // as the terminal last reported them
  bool too_small_ = false;    // the notice is shown instead of the screen
  bool kitty_ = false;
  int width_reports_ = 0;    // cursor position reports taken of the two
  int first_report_ = 0;     // the column after the line
  bool answers_pending_ = false;  // Begin asked; no device attributes yet
  bool ended_ = false;
  unsigned placements_handed_ = 0;  // the console's, at the last hand-over
};

}  // namespace pc98
