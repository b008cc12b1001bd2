#include "platform/pc98/terminal_backend.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/msdos/console.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/terminal_signals.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace pc98 {
namespace {

// Flags pushed for the kitty keyboard protocol: disambiguate (1), report
// event types (2) so releases are seen, report all keys as escape codes
// (8) so SHIFT alone is reported, and report associated text (16).
constexpr const char* kKittyPush = "\x1b[>27u";
constexpr const char* kKittyPop = "\x1b[<u";
constexpr const char* kChildReportsOff =
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1004l\x1b[?2004l";

// The screen blank in the program's background, the cursor at the top.
std::string ClearBytes() { return PlainSgr() + "\x1b[H\x1b[2J"; }

// The probes of the ambiguous width: a box-drawing line and a Greek alpha.
constexpr const char* kLineProbe = "\u2500";
constexpr const char* kOtherProbe = "\u03B1";

// How long a child's start waits for the answers to Begin's questions.
constexpr auto kAnswersWait = std::chrono::milliseconds(500);

// A signal that ends or stops the program leaves its header (rows 0 to 4)
// on the screen, as a normal end does, and the shell's prompt below it.
constexpr int kRowAfterSignal = 5;

using Clock = std::chrono::steady_clock;

}  // namespace

TerminalBackend::TerminalBackend(const Options& options)
    : options_(options),
      screen_(options.rows),
      terminal_rows_(options.rows) {}

void TerminalBackend::Begin() {
  std::string out = PlainSgr() + MoveTo(TermPos{0, Rows() - 1});
  out.append(static_cast<size_t>(Rows()), '\n');
  // On the bottom row, never row 1, where a report would read as a key.
  out += "\r" + std::string(kLineProbe) + "\x1b[6n" + kOtherProbe +
         "\x1b[6n\r\x1b[K";
  out += "\x1b[?u\x1b[c" + ClearBytes();
  Send(out);
  answers_pending_ = true;
  screen_.AssumeBlank(TermPos{0, 0});
  UpdateSignalRestore();
}

void TerminalBackend::TakeKittyOffer() {
  if (kitty_) return;
  Send(kKittyPush);
  kitty_ = true;
  decoder_.SetKittyMode(true);
  UpdateSignalRestore();
}

// The probes stood at column 1: the first report gives the line's width,
// the second the Greek letter's.
void TerminalBackend::TakeWidthReport(int column) {
  if (width_reports_ >= 2) return;
  if (++width_reports_ == 1) {
    first_report_ = column;
    return;
  }
  AmbiguousWidths widths{first_report_ - 1 == 2, column - first_report_ == 2};
  if (widths == CurrentAmbiguousWidths()) return;
  SetAmbiguousWidths(widths);
  // Every cell may look otherwise now.
  if (!CurrentDisplayState().display_is_childs && !too_small_) {
    Send(ClearBytes());
    screen_.Repaint(terminal_rows_);
  }
}

void TerminalBackend::End() {
  if (ended_) return;
  Flush();
  Send(RestoreBytes(dos::ConsoleCursorColumn(), dos::ConsoleCursorRow()));
  // A last message may leave the cursor inside a row; the shell's prompt
  // then starts on a line of its own.
  if (dos::ConsoleCursorColumn() != 0) Send("\r\n");
  tcsetattr(options_.fd, TCSADRAIN, &options_.cooked);
  ended_ = true;
}

std::string TerminalBackend::RestoreBytes(int column, int row) const {
  // The whole screen scrolls again (which homes the cursor).
  return HandOverBytes("\x1b[r", CursorAt(column, row)) + "\x1b[J";
}

TermPos TerminalBackend::CursorAt(int column, int row) const {
  return TermPos{std::clamp(column, 0, kColumns - 1),
                 std::clamp(row, 0, Rows() - 1)};
}

std::string TerminalBackend::HandOverBytes(std::string_view scroll_region,
                                           std::optional<TermPos> at) const {
  std::string out = "\x1b[m";
  if (kitty_) out += kKittyPop;
  if (at) {
    out += scroll_region;
    out += MoveTo(*at);
  } else if (!scroll_region.empty()) {
    // Setting the region homes the cursor: it is saved and put back.
    out += "\x1b" "7";
    out += scroll_region;
    out += "\x1b" "8";
  }
  if (!options_.linux_console) out += "\x1b[0 q";
  out += "\x1b[?25h";
  return out;
}

void TerminalBackend::UpdateSignalRestore() {
  // A signal may cut a line-drawing glyph short: the usual character set
  // comes back first.
  terminal_signals::SetRestoreBytes("\x1b(B" +
                                    RestoreBytes(0, kRowAfterSignal));
  terminal_signals::SetResumeModes(options_.raw, kitty_ ? kKittyPush : "");
}

void TerminalBackend::Flush() {
  if (ended_ || too_small_) return;
  Send(screen_.Flush(CurrentDisplayState()));
}

void TerminalBackend::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = write(options_.fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;  // the terminal is gone; SIGHUP follows
    bytes.remove_prefix(static_cast<size_t>(done));
  }
}

bool TerminalBackend::ReadInput(std::vector<KeyEvent>* events) {
  char buffer[4096];
  ssize_t got = read(options_.fd, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) return false;
  last_input_ = Clock::now();
  decoder_.Feed(std::string_view(buffer, static_cast<size_t>(got)), events);
  return true;
}

void TerminalBackend::LogKeyEvent(char event) {
  if (options_.key_log_fd < 0) return;
  while (write(options_.key_log_fd, &event, 1) < 0 && errno == EINTR) {
  }
}

bool TerminalBackend::Deliver(const std::vector<KeyEvent>& events,
                              bool discarding) {
  bool arrived = false;
  for (const KeyEvent& event : events) {
    switch (event.kind) {
      case KeyEvent::kKey:
        if (discarding || too_small_) {  // typed without seeing
          LogKeyEvent('d');
          break;
        }
        PushKeyWord(event.word, event.shift);
        LogKeyEvent('k');
        arrived = true;
        break;
      case KeyEvent::kShift:
        SetShiftState(event.shift);
        arrived = true;
        break;
      case KeyEvent::kRefused:
        if (!discarding) Beep();
        break;
      case KeyEvent::kKittyFlags:
        TakeKittyOffer();
        break;
      case KeyEvent::kDeviceAttributes:
        // Sent after the query: the kitty offer came first, if any.
        answers_pending_ = false;
        break;
      case KeyEvent::kCursorPosition:
        TakeWidthReport(event.word);
        break;
    }
  }
  return arrived;
}

void TerminalBackend::Pump(int timeout_ms) {
  if (ended_) return;
  Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  // A look without waiting that reads the start of a sequence waits for
  // its rest all the same (a terminal sends one at once, so only a lone ESC
  // waits the escape time): an ESC typed while the program was busy is an
  // ESC at its next look, not a key that looks within the escape time of
  // its reading never see resolved.
  bool awaiting_rest = false;
  for (;;) {
    std::vector<KeyEvent> events;
    Clock::time_point now = Clock::now();
    auto escape = std::chrono::milliseconds(options_.escape_time_ms);
    if (decoder_.Pending() && now - last_input_ >= escape)
      decoder_.Timeout(&events);
    if (Deliver(events, false)) return;

    // Wait for input, the resize pipe, the escape time or the deadline.
    int wait = -1;
    if (timeout_ms >= 0) {
      wait = static_cast<int>(std::max<int64_t>(
          0,
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)
              .count()));
    }
    if (decoder_.Pending()) {
      auto until_escape = std::chrono::duration_cast<std::chrono::milliseconds>(
          last_input_ + escape - now);
      int escape_wait =
          static_cast<int>(std::max<int64_t>(0, until_escape.count() + 1));
      wait = wait < 0 || awaiting_rest ? escape_wait
                                       : std::min(wait, escape_wait);
    }
    pollfd fds[2] = {{options_.fd, POLLIN, 0},
                     {terminal_signals::ResizeFd(), POLLIN, 0}};
    nfds_t watched = fds[1].fd >= 0 ? 2 : 1;
    // The key log hears of a wait only when nothing is there to end it.
    if (wait < 0 && options_.key_log_fd >= 0 && poll(fds, watched, 0) == 0)
      LogKeyEvent('w');
    int ready = poll(fds, watched, wait);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      terminal_signals::DrainResizeFd();
      OnResize(terminal_signals::TakeContinued());
      return;  // the program looks at the new size
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!ReadInput(&events)) {
        raise(SIGHUP);  // the terminal is gone: end as a hang-up does
        return;
      }
      if (Deliver(events, false)) return;
      awaiting_rest = timeout_ms == 0 && decoder_.Pending();
    }
    bool waited_enough = timeout_ms >= 0 && Clock::now() >= deadline;
    if (waited_enough && !decoder_.Pending()) return;
    if (timeout_ms == 0 && !(awaiting_rest && decoder_.Pending())) return;
  }
}

void TerminalBackend::DiscardInput() {
  if (ended_) return;
  // Read what has arrived rather than flushing the queue: keys are dropped
  // but a SHIFT release among them still counts, and a sequence cut in two
  // by the discard is dropped whole.
  for (;;) {
    pollfd poll_fd{options_.fd, POLLIN, 0};
    if (poll(&poll_fd, 1, 0) <= 0) break;
    std::vector<KeyEvent> events;
    if (!ReadInput(&events)) break;
    Deliver(events, true);
  }
  decoder_.DropPending();
}

// After SIGWINCH, and after SIGCONT (`continued`): the signal handler has
// set the modes again, and the shell has written to the terminal meanwhile.
void TerminalBackend::OnResize(bool continued) {
  winsize size{};
  if (ioctl(options_.fd, TIOCGWINSZ, &size) != 0) return;
  bool was_too_small = too_small_;
  too_small_ = size.ws_col < kMinimumColumns || size.ws_row < kMinimumRows;
  terminal_rows_ = std::min<int>(size.ws_row, kVramRows);
  NoteDisplayResized();
  if (too_small_) {
    ShowTooSmall(size.ws_col, size.ws_row);
    return;
  }
  // The terminal has rewrapped or cut what it showed: draw everything
  // again, unless a child's output is on the screen, which must stay.
  if (CurrentDisplayState().display_is_childs && !was_too_small && !continued)
    return;
  Send(ClearBytes());
  if (continued) screen_.Forget();  // cursor and its shape as the shell left
  screen_.Repaint(terminal_rows_);
  Flush();
}

// One line on a blank screen, cut to the terminal's width, until the
// terminal is large enough again.
void TerminalBackend::ShowTooSmall(int columns, int rows) {
  std::string notice = "zav needs a terminal of 80x20 or more; this one is " +
                       std::to_string(columns) + "x" + std::to_string(rows);
  notice.resize(std::min<size_t>(notice.size(), columns));
  Send(ClearBytes() + notice);
  screen_.Forget();
}

int TerminalBackend::ResizedRows() const {
  return too_small_ || terminal_rows_ == Rows() ? 0 : terminal_rows_;
}

void TerminalBackend::AcceptResize() {
  screen_.Resize(terminal_rows_);
  UpdateSignalRestore();
}

void TerminalBackend::Beep() {
  if (ended_) return;
  // The console's bell tone is set short and high for the click, then back
  // to its default for MS-DOS's bell; elsewhere both are the terminal's
  // bell.
  if (options_.linux_console)
    Send("\x1b[10;1500]\x1b[11;25]\a\x1b[10]\x1b[11]");
  else
    Send("\a");
}

void TerminalBackend::Bell() {
  if (!ended_) Send("\a");
}

void TerminalBackend::WriteConsole(std::string_view shift_jis) {
  if (ended_) return;
  Send("\x1b[m" + sjis::ToUtf8(shift_jis));
  screen_.ForgetCursor();
}

// A child started before the terminal answered Begin's questions (zav on
// an archive imports its comments at once) would have the answers echoed
// onto the screen in its cooked mode, and they would not count. So they
// are read first; the answer to the device attributes comes last. Keys
// typed meanwhile go, as after a child. A terminal that does not answer
// is waited for once.
void TerminalBackend::AwaitAnswers() {
  Clock::time_point deadline = Clock::now() + kAnswersWait;
  while (answers_pending_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    pollfd fd{options_.fd, POLLIN, 0};
    int ready = left.count() > 0 ? poll(&fd, 1, static_cast<int>(left.count()))
                                 : 0;
    if (ready < 0 && errno == EINTR) continue;
    std::vector<KeyEvent> events;
    if (ready <= 0 || !ReadInput(&events)) break;
    Deliver(events, true);
  }
  answers_pending_ = false;
}

void TerminalBackend::GiveToChild() {
  if (ended_) return;
  AwaitAnswers();
  Flush();
  // The console's scroll region, when the program limited it to keep its
  // header rows over the child's output. The bottom row MS-DOS keeps for
  // its key line alone narrows nothing: the terminal shows no such line,
  // and a full-screen child (a pager, an editor) expects the whole screen.
  std::string region;
  int top = dos::ScrollRegionTop(), bottom = dos::ScrollRegionBottom();
  if (top > 0 && top < bottom && bottom < Rows())
    region = "\x1b[" + std::to_string(top + 1) + ";" +
             std::to_string(bottom + 1) + "r";
  // A child right after a child (nothing drawn, the console cursor not set
  // in between: the archives of one unpack, each through LHA) goes on
  // below the output of the one before, where that one left the cursor;
  // setting the region would move it, so it is kept around that.
  bool follows = CurrentDisplayState().display_is_childs &&
                 dos::ConsoleCursorPlacements() == placements_handed_;
  placements_handed_ = dos::ConsoleCursorPlacements();
  Send(HandOverBytes(region, follows ? std::nullopt
                                     : std::optional<TermPos>(CursorAt(
                                           dos::ConsoleCursorColumn(),
                                           dos::ConsoleCursorRow()))));
  terminal_signals::SetChildOwnsTerminal(true);
  tcsetattr(options_.fd, TCSADRAIN, &options_.cooked);
  screen_.Forget();
}

void TerminalBackend::TakeFromChild() {
  if (ended_) return;
  tcsetattr(options_.fd, TCSADRAIN, &options_.raw);
  terminal_signals::SetChildOwnsTerminal(false);
  // A child that ended without cleaning up (killed, crashed) may have left
  // reports on that would arrive as keys: mouse tracking in its forms,
  // focus events, bracketed paste. None moves the cursor, so the child's
  // output and the text after it stay where they are.
  Send(kChildReportsOff);
  if (kitty_) Send(kKittyPush);
  screen_.Forget();
}

}  // namespace pc98
