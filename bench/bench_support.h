// What the benchmarks of the program's screens share: a clock, a scratch
// folder, runs in a fresh process on the headless screen, medians and the
// heap in use.
#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "platform/msdos/drives.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] inline void Fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

// A fresh folder under $TMPDIR or /tmp, "/PREFIX" and six random letters.
inline std::string MakeRoot(const char* prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  return pattern;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline long HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
}

// measure() in a process forked before anything was read, with `folder` as
// drive T: (the current drive) and the headless screen started; its Result
// (a plain record) comes back through a pipe. A failure ends the benchmark
// with `what` on the error output.
template <typename Result, typename Measure>
Result InFreshProcess(const std::string& folder, const char* what,
                      Measure measure) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) Fail("pipe");
  pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    close(pipe_fds[0]);
    if (dos::MapDrive('T', folder) != 0) _exit(1);
    zav::StartTestScreen();
    dos::SetCurrentDrive('T' - 'A');
    Result result = measure();
    if (write(pipe_fds[1], &result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
  }
  close(pipe_fds[1]);
  Result result{};
  ssize_t got = read(pipe_fds[0], &result, sizeof result);
  close(pipe_fds[0]);
  int status;
  waitpid(child, &status, 0);
  if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
  }
  return result;
}

}  // namespace bench
