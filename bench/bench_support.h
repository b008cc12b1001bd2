// What the benchmarks of the program's screens share: a clock, a scratch
// folder, runs in a fresh process on the headless screen, medians, the
// heap in use and the process's memory figures, peers run with their
// output thrown away, and the real zav under a pseudo terminal.
#pragma once

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/screen_test_support.h"
#include "platform/msdos/drives.h"

extern char** environ;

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

// A "Name:   N kB" line of /proc/self/status, in bytes.
inline long StatusField(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kb = 0;
  size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0) kb = std::atol(line + length);
  std::fclose(status);
  return kb * 1024;
}

// A program of the build beside this benchmark.
inline std::string BesideThis(const char* name) {
  char self[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return name;
  self[length] = '\0';
  return (std::filesystem::path(self).parent_path() / name).string();
}

// Runs a program found on PATH with its output to /dev/null and answers
// the seconds it took; a failure ends the benchmark.
inline double TimeQuietly(const std::vector<std::string>& words) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : words)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  Clock::time_point start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) !=
      0)
    Fail(argv[0]);
  int status;
  waitpid(child, &status, 0);
  double seconds = Since(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  return seconds;
}

// The real zav under a pseudo terminal of 80x25 in `folder`, which is its
// drive E: (HOME a folder of its own), with the arguments given. The
// device-attributes query is answered at once, as a terminal does. Ended
// with SIGTERM when the object goes.
class PtyZav {
 public:
  PtyZav(const std::string& zav, const std::string& folder,
         const std::string& home, const std::vector<std::string>& arguments) {
    struct winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) Fail("forkpty");
    if (child_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("HOME", home.c_str(), 1);
      setenv("ZAV_DRIVES", ("E:=" + folder).c_str(), 1);
      std::vector<char*> argv = {const_cast<char*>(zav.c_str())};
      for (const std::string& word : arguments)
        argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execv(zav.c_str(), argv.data());
      _exit(127);
    }
  }
  ~PtyZav() {
    kill(child_, SIGTERM);
    // The terminal is restored after the signal; drain what it writes.
    char buffer[65536];
    while (read(master_, buffer, sizeof buffer) > 0) {
    }
    close(master_);
    int status;
    waitpid(child_, &status, 0);
  }
  PtyZav(const PtyZav&) = delete;
  PtyZav& operator=(const PtyZav&) = delete;

  // Reads what zav writes until `text` has come since the last wait; false
  // when its output ends first or nothing comes for 30 seconds.
  bool WaitFor(const std::string& text) {
    char buffer[65536];
    for (;;) {
      size_t found = seen_.find(text);
      if (found != std::string::npos) {
        seen_.erase(0, found + text.size());
        return true;
      }
      struct pollfd ready = {master_, POLLIN, 0};
      if (poll(&ready, 1, 30000) <= 0) return false;
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return false;
      seen_.append(buffer, static_cast<size_t>(got));
      if (!answered_ && seen_.find("\x1b[c") != std::string::npos) {
        if (write(master_, "\x1b[?62;22c", 9) != 9) return false;
        answered_ = true;
      }
    }
  }
  void Type(const char* keys) {
    if (write(master_, keys, std::strlen(keys)) < 0) Fail("write");
  }

 private:
  pid_t child_ = -1;
  int master_ = -1;
  std::string seen_;
  bool answered_ = false;
};

}  // namespace bench
