#include "tests/support/tmux.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <clocale>
#include <cstdio>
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
  key_log_ = socket_ + ".keys";
  std::ofstream(key_log_, std::ios::trunc);  // a run before may have left one
  Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y",
        std::to_string(rows), "-s", "test", "-e", "LC_ALL=C.UTF-8", "-e",
        "ZAV_KEY_LOG=" + key_log_, "/bin/sh", "-c", command});
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  std::filesystem::remove(socket_);
  std::filesystem::remove(key_log_);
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

bool TmuxSession::ZavWaits(std::string* log) {
  // The key log's last event is a key wait, and the key sent before has
  // been taken since it was sent (or, after a resize, a wait has begun).
  return WaitUntil([&] {
    *log = ReadFile(key_log_);
    if (log->empty() || log->back() != 'w' || log->size() <= key_mark_)
      return false;
    return !key_sent_ || log->find('k', key_mark_) != std::string::npos;
  });
}

bool TmuxSession::PressWith(const std::string& what,
                            const std::function<void()>& send) {
  std::string log;
  bool ready = ZavWaits(&log);
  if (!ready) {
    std::fprintf(stderr,
                 "zav was not waiting for a key when %s was sent (key log "
                 "since the key before: \"%s\")\n",
                 what.c_str(),
                 log.substr(std::min(key_mark_, log.size())).c_str());
  }
  key_mark_ = log.size();
  key_sent_ = true;
  send();
  return ready;
}

bool TmuxSession::Idle() {
  std::string log;
  if (!ZavWaits(&log)) {
    std::fprintf(stderr,
                 "zav did not come back to a key wait (key log since the "
                 "key before: \"%s\")\n",
                 log.substr(std::min(key_mark_, log.size())).c_str());
    return false;
  }
  return Drawn();
}

bool TmuxSession::Drawn() {
  // The title goes through the terminal behind what is written to it
  // already; tmux takes it only after all that.
  std::string title = "zav-test-drawn-" + std::to_string(++titles_);
  std::string sequence = "\x1b]2;" + title + "\x1b\\";
  int fd = open(Format("#{pane_tty}").c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = write(fd, sequence.data(), sequence.size()) ==
                 static_cast<ssize_t>(sequence.size());
  close(fd);
  return written && WaitUntil([&] { return Format("#{pane_title}") == title; });
}

bool TmuxSession::Press(const std::string& key) {
  return PressWith(key, [&] { SendKeys({key}); });
}

bool TmuxSession::PressText(const std::string& text) {
  if (text.empty()) return true;  // no key
  return PressWith("\"" + text + "\"", [&] { SendText(text); });
}

bool TmuxSession::PressBytes(const std::string& bytes) {
  return PressWith("bytes", [&] { SendBytes(bytes); });
}

bool TmuxSession::Answer(const std::string& text) {
  bool ready = Press("Home");
  ready = PressText(text) && ready;
  return Press("Enter") && ready;
}

bool TmuxSession::KeyDropped() {
  if (!WaitUntil([&] {
        return ReadFile(key_log_).find('d', key_mark_) != std::string::npos;
      }))
    return false;
  key_sent_ = false;  // none to be taken: the next key waits for a wait
  return true;
}

void TmuxSession::ExpectNewKeyWait() {
  key_mark_ = ReadFile(key_log_).size();
  key_sent_ = false;
}

void TmuxSession::Resize(int columns, int rows) {
  Idle();  // so that zav next wakes for the new size
  ExpectNewKeyWait();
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
