// The host's child launcher: fork and exec, the program's environment, and
// waiting through a child's stops.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/msdos/child_launcher.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

extern char** environ;

namespace dos {
namespace {

// The directory of the running program's file.
std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  std::string path(buffer, static_cast<size_t>(length));
  return path.substr(0, path.rfind('/'));
}

// Where an installed program keeps the programs it runs, relative to its
// own directory (bin/ -> libexec/zav/): lha lies there, off PATH, so it
// never shadows the system's own lha.
#ifndef ZAV_HELPERS_RELATIVE
#define ZAV_HELPERS_RELATIVE "../libexec/zav"
#endif

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The places a program is looked for: the program's directory and, when it
// is installed, its helpers' directory, then the absolute entries of PATH
// (the C library's default path without one).
std::vector<std::string> SearchDirectories() {
  std::vector<std::string> directories;
  std::string own = ProgramDirectory();
  if (!own.empty()) directories.push_back(own);
  std::string helpers =
      (std::filesystem::path(own) / ZAV_HELPERS_RELATIVE).lexically_normal();
  if (!own.empty() && IsDirectory(helpers)) directories.push_back(helpers);
  std::string path;
  if (const char* value = std::getenv("PATH")) {
    path = value;
  } else {
    char fallback[256];
    if (confstr(_CS_PATH, fallback, sizeof fallback) > 0) path = fallback;
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string entry = path.substr(start, end - start);
    if (!entry.empty() && entry[0] == '/') directories.push_back(entry);
    start = end + 1;
  }
  return directories;
}

// The host form of an argument that is an absolute DOS path, "@" before
// it or not: the host path it names, a trailing backslash kept as "/". Any
// other argument, and a path that names nothing reachable (the child then
// reports it), stays as it is.
std::string HostArgument(const std::string& utf8) {
  size_t at = utf8.size() > 0 && utf8[0] == '@' ? 1 : 0;
  if (utf8.size() < at + 3 || !std::isalpha(static_cast<unsigned char>(utf8[at])) ||
      utf8[at + 1] != ':' || utf8[at + 2] != '\\')
    return utf8;
  std::string dos_path = sjis::FromUtf8(utf8.substr(at));
  std::string host_path;
  if (HostPath(dos_path.c_str(), &host_path) != 0) return utf8;
  if (dos_path.back() == '\\' && host_path.back() != '/') host_path += '/';
  return utf8.substr(0, at) + host_path;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// The environment of a child: the program's own, with PATH made of the
// search directories.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "PATH=", 5) != 0) environment.push_back(*entry);
  std::string path = "PATH=";
  for (const std::string& directory : SearchDirectories()) {
    if (path.size() > 5) path += ':';
    path += directory;
  }
  environment.push_back(path);
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child, before exec: signals as a fresh program has them, the
// working directory, the output. Only async-signal-safe calls.
[[noreturn]] void Exec(const ChildStart& start, char* const argv[],
                       char* const envp[], int report_fd) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!start.cwd.empty()) (void)!chdir(start.cwd.c_str());
  if (start.output_discarded) {
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
  }
  execve(argv[0], argv, envp);
  int error = errno;
  (void)!write(report_fd, &error, sizeof error);
  _exit(127);
}

// Whether the process is stopped now (its state in /proc is T).
bool StillStopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() &&
         line[close + 2] == 'T';
}

// Whether the program runs in the foreground of its terminal, where a
// shell that stops and continues jobs may have started it.
bool InForegroundOfTerminal() {
  return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Waits for the child to end. A child that stopped on its own (the
// terminal's stop key stops the program with it) would otherwise wait for
// ever: in the foreground of a terminal the program stops as well, so
// that a job-control shell can continue both (where none can, the stop is
// ignored), then it continues the child.
int WaitFor(pid_t pid) {
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    if (WIFSTOPPED(status) && StillStopped(pid)) {
      if (InForegroundOfTerminal()) raise(SIGTSTP);
      kill(pid, SIGCONT);
    }
  }
}

class HostChildren : public ChildLauncher {
 public:
  bool FindProgram(const std::string& name, std::string* host_path) override {
    for (const std::string& directory : SearchDirectories()) {
      std::string candidate = directory + "/" + name;
      if (IsExecutableFile(candidate)) {
        *host_path = candidate;
        return true;
      }
    }
    return false;
  }

  int Run(const ChildStart& start) override {
    std::vector<std::string> argv_strings = start.argv;
    if (start.dos_path_words)
      for (size_t i = 1; i < argv_strings.size(); ++i)
        argv_strings[i] = HostArgument(argv_strings[i]);
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> argv = Pointers(argv_strings);
    std::vector<char*> envp = Pointers(environment);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
      close(report[0]);
      close(report[1]);
      return -1;
    }
    if (pid == 0) {
      close(report[0]);
      Exec(start, argv.data(), envp.data(), report[1]);
    }
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
      got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    int status = WaitFor(pid);
    return got > 0 ? -1 : status;
  }
};

std::unique_ptr<ChildLauncher> launcher;

}  // namespace

ChildLauncher& CurrentChildLauncher() {
  if (!launcher) launcher = std::make_unique<HostChildren>();
  return *launcher;
}

void UseChildLauncher(std::unique_ptr<ChildLauncher> next) {
  launcher = std::move(next);
}

}  // namespace dos
