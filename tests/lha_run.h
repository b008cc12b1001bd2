// Running the real lha binary, and the peer archivers, in a folder of
// their own.
//
// A Workspace is a fresh temporary folder. lha sees it as drive E: (and as
// C:, the home folder) through the same environment a user would set, so
// the command lines zav builds ("E:\WORK\", "@E:\TMP\ZAV_WORK.$$$") reach
// it; D: stays the host root. Host paths below are relative to the folder
// and '/'-separated.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace lha_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The modification time of a file (seconds), without following links.
inline int64_t ModifiedTime(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

inline void SetModifiedTime(const fs::path& path, int64_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The CRC-32 of zip and the MANIFEST of the shared fixtures.
inline uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320 & -(crc & 1));
  }
  return ~crc;
}

struct Outcome {
  int status = -1;        // exit status; -1 when killed
  std::string output;     // standard output and error together
  long system_calls = 0;     // with RunOptions::count_system_calls
  long threads_started = 0;  // the same: clone calls of the main thread
};

struct RunOptions {
  std::string cwd;             // relative to the workspace; "" = its root
  rlim_t file_size_limit = 0;  // > 0: writes past it fail (a full disk)
  std::string input;           // standard input
  std::string drives;          // more of ZAV_DRIVES ("D:=" unmaps D:)
  // Counts the system calls of the program's main thread (traced as a
  // debugger traces it): what a piece of work costs, the same on every
  // run, unlike its time. The allocator's mapping calls are left out:
  // their number depends on the build (the address sanitizer's allocator
  // maps memory a varying number of times), not on the work.
  bool count_system_calls = false;
  // > 0: the program may run on only this many processors (the first of
  // those the test may use), as under taskset.
  int processors = 0;
  // > 0: the program is killed (SIGKILL) as it enters its n-th write of
  // a part of a file (4 KiB or more: the messages' and the sanitizer's
  // own small writes do not count), traced as above: a kill at a known
  // point of its work in every build.
  int kill_at_write = 0;
  int kill_signal = SIGKILL;  // what kill_at_write sends
  // The host makes no file of no name, as a file system without them:
  // each openat that asks for one fails (traced as above, the tracer takes
  // O_TMPFILE out of its flags, so it opens the folder for writing).
  bool without_unnamed_files = false;
};

// Whether without_unnamed_files can be had here (the tracer changes a
// register by its place, known for this processor only).
inline bool CanRefuseUnnamedFiles() {
#if defined(__x86_64__)
  return true;
#else
  return false;
#endif
}

class Workspace {
 public:
  Workspace() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base && *base ? base : "/tmp") + "/lha-test.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = fs::canonical(pattern);
  }
  ~Workspace() {
    std::error_code ignored;
    // Undo read-only bits lha restored, so that everything can go.
    for (auto it = fs::recursive_directory_iterator(root_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (!it->is_symlink()) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                        ignored);
      }
    }
    fs::remove_all(root_, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const fs::path& root() const { return root_; }
  fs::path operator/(std::string_view relative) const {
    return root_ / fs::path(std::string(relative));
  }

  void Write(std::string_view relative, std::string_view bytes) const {
    WriteFile(*this / relative, bytes);
  }
  std::string Read(std::string_view relative) const {
    return ReadFile(*this / relative);
  }
  bool Exists(std::string_view relative) const {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(*this / relative, ignored));
  }
  void MakeDirectory(std::string_view relative) const {
    fs::create_directories(*this / relative);
  }

  // Every entry below `relative`, as sorted relative paths ("a/b.txt";
  // directories end in "/").
  std::vector<std::string> Tree(std::string_view relative = "") const {
    std::vector<std::string> out;
    fs::path top = *this / relative;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(top, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      std::string name = fs::relative(it->path(), top).string();
      if (it->is_directory() && !it->is_symlink()) name += '/';
      out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Runs lha with `arguments` as zav's runner passes them.
  Outcome Lha(std::vector<std::string> arguments,
              const RunOptions& options = {}) const {
    arguments.insert(arguments.begin(), LHA_BINARY);
    return Run(arguments, options);
  }

  // Starts lha without waiting (for tests that kill it); see Wait().
  pid_t StartLha(std::vector<std::string> arguments,
                 const RunOptions& options = {}) const {
    arguments.insert(arguments.begin(), LHA_BINARY);
    return Start(arguments, options, nullptr);
  }

  // Runs a program found on PATH (lhasa, 7z, bsdtar).
  Outcome Run(const std::vector<std::string>& arguments,
              const RunOptions& options = {}) const {
    fs::path out = root_.parent_path() / (root_.filename().string() + ".out");
    pid_t pid = Start(arguments, options, &out);
    Outcome outcome;
    outcome.status = Traced(options) ? WaitTraced(pid, options, &outcome)
                                     : Wait(pid);
    outcome.output = ReadFile(out);
    fs::remove(out);
    return outcome;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static bool MapsMemory(long nr) {
    return nr == SYS_mmap || nr == SYS_munmap || nr == SYS_mprotect ||
           nr == SYS_madvise || nr == SYS_mremap || nr == SYS_brk;
  }

  static constexpr uint64_t kPartOfAFile = 4096;

  static bool Traced(const RunOptions& options) {
    return options.count_system_calls || options.kill_at_write > 0 ||
           options.without_unnamed_files;
  }

  static void RefuseUnnamedFile(pid_t pid, uint64_t flags) {
#if defined(__x86_64__)
    ::ptrace(PTRACE_POKEUSER, pid, offsetof(struct user_regs_struct, rdx),
             flags & ~static_cast<uint64_t>(O_TMPFILE));
#else
    (void)pid;
    (void)flags;
#endif
  }

  // Runs a child that asked to be traced to its end, counting the system
  // calls it makes as they are entered (each stops it on entry and on
  // exit, but the last, exit_group, only on entry).
  static int WaitTraced(pid_t pid, const RunOptions& options,
                        Outcome* outcome) {
    long writes = 0;
    int status = 0;
    ::waitpid(pid, &status, 0);  // stopped at its exec
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int pass_on = 0;
    while (WIFSTOPPED(status)) {
      ::ptrace(PTRACE_SYSCALL, pid, nullptr, pass_on);
      if (::waitpid(pid, &status, 0) < 0) break;
      pass_on = 0;
      if (!WIFSTOPPED(status)) break;
      if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
        struct __ptrace_syscall_info info {};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
            info.op == PTRACE_SYSCALL_INFO_ENTRY) {
          long nr = static_cast<long>(info.entry.nr);
          if (!MapsMemory(nr)) ++outcome->system_calls;
          if (nr == SYS_clone || nr == SYS_clone3) ++outcome->threads_started;
          if (nr == SYS_write && info.entry.args[2] >= kPartOfAFile &&
              ++writes == options.kill_at_write)
            ::kill(pid, options.kill_signal);  // before the write is made
          if (nr == SYS_openat && options.without_unnamed_files &&
              (info.entry.args[2] & O_TMPFILE) == O_TMPFILE)
            RefuseUnnamedFile(pid, info.entry.args[2]);
        }
      } else {
        pass_on = WSTOPSIG(status);  // a signal of its own
      }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t Start(const std::vector<std::string>& arguments,
              const RunOptions& options, const fs::path* out) const {
    fs::path in = root_.parent_path() / (root_.filename().string() + ".in");
    WriteFile(in, options.input);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int in_fd = ::open(in.c_str(), O_RDONLY);
    int out_fd = out ? ::open(out->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                     : ::open("/dev/null", O_WRONLY);
    fs::path cwd = root_ / options.cwd;
    if (in_fd < 0 || out_fd < 0 || ::chdir(cwd.c_str()) != 0) _exit(127);
    ::unlink(in.c_str());
    ::dup2(in_fd, STDIN_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(out_fd, STDERR_FILENO);
    ::setenv("HOME", root_.c_str(), 1);
    ::setenv("ZAV_DRIVES",
             ("E:=" + root_.string() +
              (options.drives.empty() ? "" : ";" + options.drives))
                 .c_str(),
             1);
    ::setenv("TZ", "JST-9", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    if (options.file_size_limit > 0) {
      // As a shell leaves it: lha itself makes a write past the limit fail.
      ::signal(SIGXFSZ, SIG_DFL);
      rlimit limit{options.file_size_limit, options.file_size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (options.processors > 0) {
      cpu_set_t allowed, chosen;
      CPU_ZERO(&chosen);
      ::sched_getaffinity(0, sizeof allowed, &allowed);
      for (int cpu = 0, left = options.processors;
           cpu < CPU_SETSIZE && left > 0; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
          CPU_SET(cpu, &chosen);
          --left;
        }
      }
      ::sched_setaffinity(0, sizeof chosen, &chosen);
    }
    if (Traced(options)) {
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // no leak check traced
      ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    }
    ::execvp(argv[0], argv.data());
    _exit(127);
  }

  fs::path root_;
};

}  // namespace lha_test
