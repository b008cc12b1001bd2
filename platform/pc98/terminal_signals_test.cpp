#include "platform/pc98/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace pc98::terminal_signals {
namespace {

// What a process that armed the handlers on a pseudo-terminal sends to it
// when it is continued without having been stopped (a stray SIGCONT, as
// after SIGSTOP), then stopped with SIGTSTP and continued. The handlers
// run in a child of the test, in a process group of its own so that it
// can stop ("|" marks where each signal came).
TEST(TerminalSignals, ContinuingUndoesOnlyAStopThatGaveTheTerminalBack) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setpgid(0, 0);
    signal(SIGTSTP, SIG_DFL);
    signal(SIGCONT, SIG_DFL);
    termios cooked{};
    tcgetattr(slave, &cooked);
    termios raw = cooked;
    cfmakeraw(&raw);
    Arm(slave, cooked);
    SetRestoreBytes("<back>");
    SetResumeModes(raw, "<push>");
    raise(SIGCONT);
    (void)!write(slave, "|", 1);
    raise(SIGTSTP);
    (void)!write(slave, "|", 1);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the child was not stopped";
  kill(pid, SIGCONT);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::string sent;
  char buffer[256];
  pollfd fd{master, POLLIN, 0};
  for (int wait = 2000; poll(&fd, 1, wait) > 0; wait = 50) {
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    sent.append(buffer, static_cast<size_t>(got));
  }
  EXPECT_EQ(sent, "|<back><push>|");
  close(master);
  close(slave);
}

}  // namespace
}  // namespace pc98::terminal_signals
