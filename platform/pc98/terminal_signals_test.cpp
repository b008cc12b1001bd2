#include "platform/pc98/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/msdos/mode_for_a_while.h"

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

// A signal that ends the program while its terminal takes no output (a
// frozen connection: the bytes that give the terminal back wait) gives a
// file changed for a while its mode back at once: the user who then kills
// the program for good does not find the file read-only.
TEST(TerminalSignals, AFileGetsItsModeBackBeforeTheTerminal) {
  char folder[] = "/tmp/terminal_signals_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/source";
  int made = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(made, 0);
  close(made);
  ASSERT_EQ(chmod(file.c_str(), 0440), 0);  // read-only for a while
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  auto mode = [&] {
    struct stat now;
    return stat(file.c_str(), &now) == 0 ? now.st_mode & 07777 : 0u;
  };

  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // Nothing reads the terminal: its output queue is full (filled again
  // until the kernel, moving what it holds along, makes no more room).
  int flags = fcntl(slave, F_GETFL);
  fcntl(slave, F_SETFL, flags | O_NONBLOCK);
  const std::string fill(4096, 'x');
  for (bool took = true; took;) {
    took = false;
    while (write(slave, fill.data(), fill.size()) > 0) took = true;
    usleep(20000);
  }
  fcntl(slave, F_SETFL, flags);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    termios cooked{};
    tcgetattr(slave, &cooked);
    Arm(slave, cooked);
    SetRestoreBytes("<back>");
    dos::host::NoteModeForAWhile(file, st.st_dev, st.st_ino, 0640);
    (void)!write(ready[1], "r", 1);
    alarm(60);  // never left behind, whatever the test does
    for (;;) pause();
  }
  close(ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(pid, SIGTERM);
  for (int tries = 0; tries < 500 && mode() != 0640; ++tries) usleep(10000);
  EXPECT_EQ(mode(), 0640u);

  // The terminal read at last: the program goes, by the signal.
  int status = 0;
  char buffer[4096];
  while (waitpid(pid, &status, WNOHANG) == 0) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10) > 0) (void)!read(master, buffer, sizeof buffer);
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  close(master);
  close(slave);
  unlink(file.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace pc98::terminal_signals
