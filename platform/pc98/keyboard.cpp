#include "platform/pc98/keyboard.h"

#include <deque>

#include "platform/pc98/backend.h"
#include "platform/pc98/display.h"

namespace pc98 {
namespace {

struct BufferedKey {
  uint16_t word;
  bool shift;
};

std::deque<BufferedKey> key_buffer;
bool shift_held = false;

}  // namespace

void PushKeyWord(uint16_t word, bool shift) {
  key_buffer.push_back({word, shift});
}

void SetShiftState(bool held) { shift_held = held; }

bool KeyWaiting() {
  Flush();
  if (key_buffer.empty()) CurrentBackend().Pump(0);
  return !key_buffer.empty();
}

uint16_t ReadKeyWord() {
  Flush();
  while (key_buffer.empty()) CurrentBackend().Pump(-1);
  BufferedKey key = key_buffer.front();
  key_buffer.pop_front();
  shift_held = key.shift;
  return key.word;
}

bool ShiftHeld() { return shift_held; }

void DiscardTypeAhead() {
  CurrentBackend().DiscardInput();
  key_buffer.clear();
  if (!CurrentBackend().ReportsShiftAlone()) shift_held = false;
}

void WaitForKeyOrShift(bool shift_drawn) {
  Flush();
  if (key_buffer.empty()) CurrentBackend().Pump(0);
  unsigned resizes = DisplayResizes();
  while (key_buffer.empty() && shift_held == shift_drawn &&
         DisplayResizes() == resizes)
    CurrentBackend().Pump(-1);
}

}  // namespace pc98
