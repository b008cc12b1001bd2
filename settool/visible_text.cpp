#include "settool/visible_text.h"

std::string VisibleText(std::string_view shift_jis) {
  std::string shown;
  shown.reserve(shift_jis.size());
  for (char c : shift_jis) {
    unsigned char b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b == 0x7F) {
      shown += '^';
      shown += static_cast<char>(b ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}
