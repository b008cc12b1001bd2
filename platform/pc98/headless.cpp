#include "platform/pc98/headless.h"

#include <deque>

#include "platform/msdos/console_state.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/key_positions.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/text_vram.h"

namespace pc98::headless {
namespace {

struct ScriptEntry {
  enum Kind { kKey, kShift, kUnrepresentable, kResize } kind;
  uint16_t word;  // kResize: the rows
  bool shift;
};

struct Sounds {
  int beeps = 0;
  int bells = 0;
  std::string console_text;
  bool child_owns_terminal = false;
  bool shift_alone_reported = true;
};

std::deque<ScriptEntry> script;
Sounds sounds;

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int rows) : rows_(rows), display_rows_(rows) {}
  int Rows() const override { return rows_; }
  int ResizedRows() const override {
    return display_rows_ != rows_ ? display_rows_ : 0;
  }
  void AcceptResize() override { rows_ = display_rows_; }
  void Flush() override { ClearWrittenMarks(); }
  void Forget() override {}
  void Pump(int timeout_ms) override {
    if (timeout_ms == 0) return;  // nothing arrives unless the program waits
    if (script.empty()) throw ScriptExhausted();
    ScriptEntry next = script.front();
    script.pop_front();
    switch (next.kind) {
      case ScriptEntry::kKey:
        PushKeyWord(next.word, next.shift);
        break;
      case ScriptEntry::kShift:
        SetShiftState(next.shift);
        break;
      case ScriptEntry::kUnrepresentable:
        ++sounds.beeps;
        break;
      case ScriptEntry::kResize:
        display_rows_ = next.word;
        NoteDisplayResized();
        break;
    }
  }
  void DiscardInput() override {}
  bool ReportsShiftAlone() const override {
    return sounds.shift_alone_reported;
  }
  void Beep() override { ++sounds.beeps; }
  void Bell() override { ++sounds.bells; }
  void WriteConsole(std::string_view shift_jis) override {
    sounds.console_text += shift_jis;
  }
  void GiveToChild() override { sounds.child_owns_terminal = true; }
  void TakeFromChild() override { sounds.child_owns_terminal = false; }

 private:
  int rows_;
  int display_rows_;
};

}  // namespace

void Start(int rows) {
  UseBackend(std::make_unique<HeadlessBackend>(rows));
  ResetTextVram();
  script.clear();
  sounds = Sounds{};
  DiscardTypeAhead();
  SetShiftState(false);
  dos::ResetConsoleState(rows);
}

void PushKey(uint16_t word, bool shift) {
  script.push_back({ScriptEntry::kKey, word, shift});
}

void PushText(std::string_view utf8) {
  for (const TypedKey& key : KeysForText(utf8)) {
    if (key.refused)
      script.push_back({ScriptEntry::kUnrepresentable, 0, false});
    else
      PushKey(key.word, key.shift);
  }
}

void PushShift(bool held) { script.push_back({ScriptEntry::kShift, 0, held}); }

void PushResize(int rows) {
  script.push_back(
      {ScriptEntry::kResize, static_cast<uint16_t>(rows), false});
}

void TypeAhead(uint16_t word, bool shift) { PushKeyWord(word, shift); }

void ReportShiftAlone(bool reported) {
  sounds.shift_alone_reported = reported;
}

size_t ScriptLeft() { return script.size(); }

int Beeps() { return sounds.beeps; }
int Bells() { return sounds.bells; }
const std::string& ConsoleText() { return sounds.console_text; }
bool ChildOwnsTerminal() { return sounds.child_owns_terminal; }

}  // namespace pc98::headless
