#include "platform/pc98/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc98::terminal_signals {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGABRT, SIGFPE, SIGILL};

// Read by the handlers; written with the signals blocked.
struct Restore {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t child = 0;
  int fd = -1;
  termios cooked{};
  char bytes[256] = {};
  size_t length = 0;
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

void OnEndingSignal(int sig) {
  if ((sig == SIGINT || sig == SIGQUIT) && restore.child) return;
  int saved_errno = errno;
  if (restore.armed && !restoring) {
    restoring = 1;
    WriteAll(restore.fd, restore.bytes, restore.length);
    tcsetattr(restore.fd, TCSADRAIN, &restore.cooked);
  }
  errno = saved_errno;
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void OnResize(int) {
  int saved_errno = errno;
  char byte = 0;
  if (resize_pipe[1] >= 0) (void)!write(resize_pipe[1], &byte, 1);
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

}  // namespace

void Arm(int fd, const termios& cooked) {
  if (resize_pipe[0] < 0) {
    if (pipe2(resize_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
      resize_pipe[0] = resize_pipe[1] = -1;
  }
  Blocked([&] {
    restore.fd = fd;
    restore.cooked = cooked;
    restore.armed = 1;
  });
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  for (int sig : kEndingSignals) sigaction(sig, &action, nullptr);
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

void SetRestoreBytes(std::string_view bytes) {
  Blocked([&] {
    restore.length = std::min(bytes.size(), sizeof restore.bytes);
    std::memcpy(restore.bytes, bytes.data(), restore.length);
  });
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
