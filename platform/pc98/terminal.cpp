#include "platform/pc98/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/msdos/console_state.h"
#include "platform/pc98/terminal_backend.h"
#include "platform/pc98/terminal_look.h"
#include "platform/pc98/terminal_signals.h"
#include "platform/pc98/text_vram.h"

namespace pc98 {
namespace {


TerminalBackend* terminal = nullptr;  // owned by the display while in use

int OpenTerminal() {
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return fd;
  const char* name = ttyname(STDIN_FILENO);
  return name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
}

void StopAtExit() { StopTerminal(); }

}  // namespace

bool StartTerminal(std::string* error) {
  if (terminal) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    *error = std::string("the terminal (TERM=") + (term ? term : "") +
             ") cannot move the cursor, which the screen needs";
    return false;
  }
  int fd = OpenTerminal();
  termios cooked{};
  winsize size{};
  if (fd < 0 || tcgetattr(fd, &cooked) != 0 ||
      ioctl(fd, TIOCGWINSZ, &size) != 0) {
    *error = std::string("cannot use the terminal: ") + std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  if (size.ws_col < kMinimumColumns || size.ws_row < kMinimumRows) {
    *error = "the terminal has " + std::to_string(size.ws_col) +
             " columns and " + std::to_string(size.ws_row) +
             " rows; at least 80 columns and 20 rows are needed";
    close(fd);
    return false;
  }

  TerminalBackend::Options options;
  options.fd = fd;
  options.rows = std::min<int>(size.ws_row, kVramRows);
  options.cooked = cooked;
  options.raw = cooked;
  cfmakeraw(&options.raw);  // no echo, no signals, no flow control, no OPOST
  options.raw.c_cc[VMIN] = 1;
  options.raw.c_cc[VTIME] = 0;
  options.linux_console = std::strncmp(term, "linux", 5) == 0;
  if (const char* log = std::getenv("ZAV_KEY_LOG"); log && *log)
    options.key_log_fd =
        open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  const char* background = std::getenv("ZAV_BACKGROUND");
  SetBlackBackground(background == nullptr ||
                     std::strcmp(background, "terminal") != 0);

  terminal_signals::Arm(fd, cooked);
  tcsetattr(fd, TCSANOW, &options.raw);
  auto backend = std::make_unique<TerminalBackend>(options);
  terminal = backend.get();
  UseBackend(std::move(backend));
  ResetTextVram();
  dos::ResetConsoleState(options.rows);
  terminal->Begin();
  static bool at_exit_registered = false;
  if (!at_exit_registered) std::atexit(StopAtExit);
  at_exit_registered = true;
  return true;
}

void StopTerminal() {
  if (!terminal) return;
  terminal->End();
  terminal_signals::Disarm();
  terminal = nullptr;  // the back end stays installed, silent
}

}  // namespace pc98
