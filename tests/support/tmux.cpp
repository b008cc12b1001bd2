#include "tests/support/tmux.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <clocale>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zav_test {
namespace {

// Runs a program with arguments (no shell) and returns its output.
std::string Run(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> args;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, got);
  close(out[0]);
  int status;
  waitpid(pid, &status, 0);
  return text;
}

int Width(wchar_t c) {
  int w = wcwidth(c);
  return w < 0 ? 1 : w;
}

}  // namespace

TmuxSession::TmuxSession(int columns, int rows, const std::string& command) {
  static int sessions = 0;
  socket_ = std::filesystem::temp_directory_path() /
            ("zav-tmux-" + std::to_string(getpid()) + "-" +
             std::to_string(++sessions));
  Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y",
        std::to_string(rows), "-s", "test", "-e", "LC_ALL=C.UTF-8", "/bin/sh",
        "-c", command});
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  std::filesystem::remove(socket_);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"tmux",      "-u", "-f",
                                   "/dev/null", "-S", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "test"};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

void TmuxSession::SendText(const std::string& text) {
  Tmux({"send-keys", "-t", "test", "-l", text});
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "test", "-H"};
  for (unsigned char b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", b);
    args.push_back(hex);
  }
  Tmux(args);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "test", "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

std::vector<std::string> TmuxSession::Capture(bool colours) {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", "test"};
  if (colours) args.push_back("-e");
  std::istringstream text(Tmux(args));
  std::vector<std::string> rows;
  for (std::string row; std::getline(text, row);) rows.push_back(row);
  return rows;
}

std::string TmuxSession::Format(const std::string& format) {
  std::string value = Tmux({"display-message", "-p", "-t", "test", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool TmuxSession::WaitForText(const std::string& text, int timeout_ms) {
  return WaitUntil(
      [&] {
        for (const std::string& row : Capture())
          if (row.find(text) != std::string::npos) return true;
        return false;
      },
      timeout_ms);
}

std::string TmuxSession::Row(int row) {
  std::vector<std::string> pane = Capture();
  return row < static_cast<int>(pane.size()) ? pane[row] : "";
}

bool TmuxSession::RowHas(int row, const std::string& text, int column) {
  return WaitUntil([&] {
    std::string line = Row(row);
    return column < 0 ? line.find(text) != std::string::npos
                      : ColumnOf(line, text) == column;
  });
}

int ColumnOf(const std::string& row, const std::string& needle) {
  size_t at = row.find(needle);
  if (at == std::string::npos) return -1;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::mbstate_t state{};
  int column = 0;
  const char* p = row.data();
  const char* end = row.data() + at;
  while (p < end) {
    wchar_t c;
    size_t n = std::mbrtowc(&c, p, end - p, &state);
    if (n == 0 || n > static_cast<size_t>(end - p)) {
      ++p;
      ++column;
      state = {};
      continue;
    }
    column += Width(c);
    p += n;
  }
  return column;
}

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zav-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const {
  return path_ + "/" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, got);
  pclose(pipe);
  return out;
}

}  // namespace zav_test
