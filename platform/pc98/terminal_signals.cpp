#include "platform/pc98/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/msdos/signal_note.h"

namespace pc98::terminal_signals {
namespace {

// The signals whose default action ends the process; SIGKILL cannot be
// caught, SIGTSTP, SIGCONT and SIGWINCH have handlers of their own, and
// SIGXFSZ is ignored by the file services (a write past the size limit
// fails as on a full disk).
std::vector<int> EndingSignals() {
  std::vector<int> signals = {
      SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
      SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT,
      SIGSEGV, SIGBUS,  SIGABRT,   SIGFPE,  SIGILL,  SIGSYS,  SIGTRAP};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

// Read by the handlers; written with the signals blocked.
struct Restore {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t child = 0;
  volatile sig_atomic_t continued = 0;
  // The stop handler gave the terminal back: continuing pushes the
  // keyboard protocol again, once.
  volatile sig_atomic_t handed_back = 0;
  int fd = -1;
  termios cooked{};
  termios raw{};
  char bytes[256] = {};
  size_t length = 0;
  char resume[32] = {};
  size_t resume_length = 0;
};
Restore restore;
int resize_pipe[2] = {-1, -1};
volatile sig_atomic_t restoring = 0;

void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t done = write(fd, p, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    p += done;
    n -= static_cast<size_t>(done);
  }
}

void WakeKeyWait() {
  char byte = 0;
  if (resize_pipe[1] >= 0) (void)!write(resize_pipe[1], &byte, 1);
}

// The terminal as the user had it: the prepared bytes, the cooked modes.
void GiveTerminalBack() {
  WriteAll(restore.fd, restore.bytes, restore.length);
  tcsetattr(restore.fd, TCSADRAIN, &restore.cooked);
}

// Takes the signal's default action, with the handler put back after it
// when the process goes on (a stop).
void DefaultAction(int sig, void (*handler)(int)) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  signal(sig, handler);
}

void OnEndingSignal(int sig) {
  if ((sig == SIGINT || sig == SIGQUIT) && restore.child) return;
  int saved_errno = errno;
  // The user's file first: giving the terminal back waits for a terminal
  // that takes no output (a frozen connection), and a kill that cannot be
  // caught may come meanwhile.
  dos::host::TidyUpOnEndingSignal();
  if (restore.armed && !restoring) {
    restoring = 1;
    GiveTerminalBack();
  }
  errno = saved_errno;
  DefaultAction(sig, OnEndingSignal);
}

void OnStop(int sig) {
  int saved_errno = errno;
  if (restore.armed && !restore.child) {
    GiveTerminalBack();
    restore.handed_back = 1;
  }
  DefaultAction(sig, OnStop);  // stopped here until continued
  errno = saved_errno;
}

// Also after a stop the program did not see (SIGSTOP, a continue from the
// background that stopped again for the terminal, a stray SIGCONT): the
// modes are set and the screen drawn again, but the bytes that undo
// GiveTerminalBack() are sent only after it, so the keyboard protocol is
// never pushed twice (and then left on for the shell).
void OnContinue(int) {
  int saved_errno = errno;
  if (restore.armed && !restore.child) {
    tcsetattr(restore.fd, TCSADRAIN, &restore.raw);
    if (restore.handed_back) {
      restore.handed_back = 0;
      WriteAll(restore.fd, restore.resume, restore.resume_length);
    }
    restore.continued = 1;
    WakeKeyWait();
  }
  errno = saved_errno;
}

void OnResize(int) {
  int saved_errno = errno;
  WakeKeyWait();
  errno = saved_errno;
}

// Runs `change` with the handled signals blocked, so a handler never sees
// the restore state half written.
template <typename F>
void Blocked(F change) {
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  change();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Installs `handler` unless the program was started with the signal
// ignored.
void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction action {}, before {};
  sigaction(sig, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void Arm(int fd, const termios& cooked) {
  if (resize_pipe[0] < 0) {
    if (pipe2(resize_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
      resize_pipe[0] = resize_pipe[1] = -1;
  }
  Blocked([&] {
    restore.fd = fd;
    restore.cooked = cooked;
    restore.raw = cooked;
    restore.armed = 1;
  });
  for (int sig : EndingSignals()) Handle(sig, OnEndingSignal, 0);
  Handle(SIGTSTP, OnStop, SA_RESTART);
  Handle(SIGCONT, OnContinue, SA_RESTART);
  Handle(SIGWINCH, OnResize, SA_RESTART);
}

void SetRestoreBytes(std::string_view bytes) {
  Blocked([&] {
    restore.length = std::min(bytes.size(), sizeof restore.bytes);
    std::memcpy(restore.bytes, bytes.data(), restore.length);
  });
}

void SetResumeModes(const termios& raw, std::string_view bytes) {
  Blocked([&] {
    restore.raw = raw;
    restore.resume_length = std::min(bytes.size(), sizeof restore.resume);
    std::memcpy(restore.resume, bytes.data(), restore.resume_length);
  });
}

bool TakeContinued() {
  bool continued = false;
  Blocked([&] {
    continued = restore.continued;
    restore.continued = 0;
  });
  return continued;
}

void SetChildOwnsTerminal(bool child) {
  Blocked([&] { restore.child = child; });
}

void Disarm() {
  Blocked([&] { restore.armed = 0; });
}

int ResizeFd() { return resize_pipe[0]; }

void DrainResizeFd() {
  char buffer[64];
  if (resize_pipe[0] < 0) return;
  while (read(resize_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace pc98::terminal_signals
