// Running the real zavset binary as users run it: in a folder of its own
// (a fresh temporary folder per Folder, removed with it) that holds a
// program file and a ZAV.CFG, with its output and exit code read back.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zavset_test {

namespace fs = std::filesystem;

// Through the stream buffer in one go: a program file of the sanitized
// build is megabytes, too slow to take a character at a time.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Outcome {
  int exit_code;
  std::string output;  // standard output, as UTF-8
  std::string errors;  // standard error: nothing, unless something broke
};

class Folder {
 public:
  Folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base && *base ? base : "/tmp") + "/zavset.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    dir_ = root_ / "work";
    fs::create_directory(dir_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // The folder zavset runs in.
  const fs::path& dir() const { return dir_; }

  void Write(const char* name, std::string_view bytes,
             fs::perms mode = fs::perms(0644)) {
    WriteFile(dir_ / name, bytes);
    fs::permissions(dir_ / name, mode);
  }
  std::string Read(const char* name) const { return ReadFile(dir_ / name); }

  // The names in the folder, sorted: what a run left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs zavset in the folder. file_size_limit > 0 limits the size of the
  // files the tool may write, as a full disk would.
  Outcome Run(std::vector<std::string> arguments = {},
              rlim_t file_size_limit = 0) const {
    fs::path out = root_ / "out", err = root_ / "err";
    pid_t pid = ::fork();
    if (pid == 0) {
      int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out_fd < 0 || err_fd < 0 || ::chdir(dir_.c_str()) != 0) _exit(127);
      ::dup2(out_fd, STDOUT_FILENO);
      ::dup2(err_fd, STDERR_FILENO);
      ::unsetenv("ZAV_DRIVES");  // the default drives reach every folder
      if (file_size_limit > 0) {
        // As a shell leaves it: zavset makes a write past the limit fail.
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{file_size_limit, file_size_limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::vector<char*> argv{const_cast<char*>(ZAVSET_BINARY)};
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(ZAVSET_BINARY, argv.data());
      _exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out),
            ReadFile(err)};
  }

 private:
  fs::path root_, dir_;
};

}  // namespace zavset_test
