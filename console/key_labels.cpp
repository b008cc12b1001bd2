#include "console/key_labels.h"

#include "console/text_screen.h"
#include "startup/settings_block.h"

namespace zav {

uint8_t KeyLabelState = 0;

int KeyLabelRow() {
  if (ScreenLastRow > 26 && Settings.MKY_MV == 0) return 50;
  return ScreenLastRow + 1;
}

void ShowKeyLabels(const char* const labels[10], uint8_t attribute) {
  TextCursorPlace saved = TextCursor;
  MoveTextCursor(4, KeyLabelRow());
  uint8_t gap_attribute = attribute & 0xF0;
  for (int i = 0; i < 10; ++i) {
    TextCursor.attribute = attribute;
    PutText(labels[i]);
    TextCursor.attribute = gap_attribute;
    PutText(i == 4 ? "    " : " ");
  }
  TextCursor = saved;
}

}  // namespace zav
