#include "console/history.h"

#include <cstring>

#include "console/beep.h"
#include "console/line_editor.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "startup/settings_block.h"

namespace zav {

std::array<uint8_t, kHistorySize> HistoryList = [] {
  std::array<uint8_t, kHistorySize> empty{};
  empty.fill(0xFF);
  return empty;
}();

void HistoryClear() { HistoryList.fill(0xFF); }

void HistoryAdd(const char* text) {
  size_t length = std::strlen(text);
  if (length == 0 || length >= kHistoryTextLimit) return;
  std::memmove(HistoryList.data() + length + 1, HistoryList.data(),
               kHistorySize - (length + 1));
  std::memcpy(HistoryList.data(), text, length + 1);
}

bool HistoryGet(int n, char* buffer) {
  if (n <= 0) return false;
  size_t entry_start = 0;
  for (size_t i = 0; i < kHistorySize; ++i) {
    if (HistoryList[i] != 0) continue;
    if (--n == 0) {
      std::memcpy(buffer, HistoryList.data() + entry_start,
                  i - entry_start + 1);
      return true;
    }
    entry_start = i + 1;
  }
  return false;
}

int InputWithHistory(char* buffer, int max) {
  TextCursorPlace field = TextCursor;
  ShowCursor(true);
  int recall = 0;
  for (;;) {
    uint8_t key = EditLine(buffer, max, Settings.COLOR_25);
    switch (key) {
      case 0x1B:
        ShowCursor(false);
        return 0x1B;
      case 0x0D: {
        char newest[kHistoryTextLimit];
        if (!HistoryGet(1, newest) || std::strcmp(newest, buffer) != 0)
          HistoryAdd(buffer);
        ShowCursor(false);
        return 0;
      }
      case 0x05:
        if (HistoryGet(recall + 1, buffer))
          ++recall;
        else
          Beep();
        break;
      case 0x18:
        if (recall == 0) {
          Beep();
          break;
        }
        if (--recall == 0)
          buffer[0] = '\0';
        else
          HistoryGet(recall, buffer);
        break;
      default:
        break;
    }
    TextCursor.column = field.column;
    TextCursor.row = field.row;
  }
}

}  // namespace zav
