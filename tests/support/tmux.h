// Driving a program in a real terminal: a detached tmux session of a given
// size on a server of its own (a socket per session, so tests run in
// parallel), keys sent by name or as text, the pane captured as text or
// with its colours, and waiting with a time limit instead of sleeping.
//
// zav drops the keys typed while it is busy, as the machine did, and a
// screen can look finished before zav has reached its next key wait (the
// pause after a program shows before zav discards the type-ahead; files
// are written before the screen is). So keys for zav go through Press,
// which sends each only once zav's key log (ZAV_KEY_LOG, set for every
// pane) shows that zav has taken the key before and is waiting again.
// Keys for a program zav runs, and for programs other than zav, go
// through SendKeys and SendText. Likewise a row that shows the key's
// effect does not mean that the rows drawn after it have reached the pane:
// Idle waits for zav's key wait and then for the pane to show all zav
// drew, so that the whole screen can be read at once.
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

  // A key for zav (a tmux key name), text typed at zav, raw bytes for zav:
  // sent once zav waits for a key after the keys sent before (see above).
  // False, with a line on the error output, when zav does not come to its
  // key wait in time; the key is sent all the same.
  bool Press(const std::string& key);
  bool PressText(const std::string& text);
  bool PressBytes(const std::string& bytes);
  // The answer to a prompt: its field emptied (HOME/CLR), the text typed,
  // RETURN; each pressed as above.
  bool Answer(const std::string& text);
  // Waits until zav has dropped the key sent last (as it does while the
  // terminal is too small).
  bool KeyDropped();
  // The next key waits for a key wait that begins after now: called just
  // before something else wakes zav (a signal), so that the key waits
  // until zav has dealt with it.
  void ExpectNewKeyWait();

  // Waits until zav waits for a key after the keys sent (as Press does)
  // and the pane shows everything zav drew before that.
  bool Idle();
  // Waits until the pane shows everything written to its terminal so far
  // (a title written to the terminal after it has reached the pane).
  bool Drawn();

  // The window, and the pane with it, changes size (resize-window) once
  // zav waits for a key; the next Press waits until zav has taken the new
  // size.
  void Resize(int columns, int rows);

  // The visible pane, one string per row; with `colours` the rows carry
  // the SGR sequences tmux shows them with (capture-pane -e).
  std::vector<std::string> Capture(bool colours = false);
  // A tmux format of the pane, e.g. "#{cursor_x},#{cursor_y}".
  std::string Format(const std::string& format);

  // Polls `done` until it holds or `timeout_ms` has passed. The limit
  // only ends a wait that has failed: it is far above what any step takes
  // (a second at most in the sanitizer build on a machine loaded with
  // three times as many jobs as cores), so that load never decides.
  static constexpr int kWaitLimitMs = 30000;
  static bool WaitUntil(const std::function<bool()>& done,
                        int timeout_ms = kWaitLimitMs);
  // Waits until some row of the pane contains `text`.
  bool WaitForText(const std::string& text, int timeout_ms = kWaitLimitMs);
  // One row of the pane ("" below its last).
  std::string Row(int row);
  // Waits until the row holds `text`, or starts with it at `column`.
  bool RowHas(int row, const std::string& text, int column = -1);

 private:
  std::string Tmux(const std::vector<std::string>& args);
  // Waits until zav waits for a key after the keys sent; `log` gets the
  // key log.
  bool ZavWaits(std::string* log);
  // Waits until zav is ready for a key, then sends it with `send`.
  bool PressWith(const std::string& what, const std::function<void()>& send);

  std::string socket_;
  std::string key_log_;
  // Where the key log stood when the last key was sent (or a new key wait
  // was asked for), and whether that was a key, which must be taken.
  size_t key_mark_ = 0;
  bool key_sent_ = false;
  int titles_ = 0;  // titles written by Drawn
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
