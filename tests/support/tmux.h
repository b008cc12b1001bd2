// Driving a program in a real terminal: a detached tmux session of a given
// size on a server of its own (a socket per session, so tests run in
// parallel), keys sent by name or as text, the pane captured as text or
// with its colours, and waiting with a time limit instead of sleeping.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zav_test {

class TmuxSession {
 public:
  // Starts `command` under /bin/sh in a pane of `columns` x `rows`, with
  // TERM as tmux sets it and a UTF-8 locale. The server goes with the
  // object.
  TmuxSession(int columns, int rows, const std::string& command);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names ("S-F1", "Up", "PPage", "C-c", "Escape", "a").
  void SendKeys(const std::vector<std::string>& keys);
  // Text typed literally (send-keys -l), UTF-8.
  void SendText(const std::string& text);
  // Raw bytes as the terminal would send them (send-keys -H).
  void SendBytes(const std::string& bytes);
  // The window, and the pane with it, changes size (resize-window).
  void Resize(int columns, int rows);

  // The visible pane, one string per row; with `colours` the rows carry
  // the SGR sequences tmux shows them with (capture-pane -e).
  std::vector<std::string> Capture(bool colours = false);
  // A tmux format of the pane, e.g. "#{cursor_x},#{cursor_y}".
  std::string Format(const std::string& format);

  // Polls `done` until it holds or `timeout_ms` has passed.
  static bool WaitUntil(const std::function<bool()>& done,
                        int timeout_ms = 10000);
  // Waits until some row of the pane contains `text`.
  bool WaitForText(const std::string& text, int timeout_ms = 10000);
  // One row of the pane ("" below its last).
  std::string Row(int row);
  // Waits until the row holds `text`, or starts with it at `column`.
  bool RowHas(int row, const std::string& text, int column = -1);

 private:
  std::string Tmux(const std::vector<std::string>& args);

  std::string socket_;
};

// The terminal column at which `needle` starts in a captured row (wide
// characters count two), or -1.
int ColumnOf(const std::string& row, const std::string& needle);

// A fresh private folder for one test; removed with its files at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// The whole content of a file, "" when it cannot be read.
std::string ReadFile(const std::string& path);

// Writes the file whole (created or truncated).
void WriteFile(const std::string& path, const std::string& contents);

// What a shell command prints on its standard output.
std::string CommandOutput(const std::string& command);

}  // namespace zav_test
