#include "console/number_text.h"

#include <cstring>

namespace zav {

char NumberArea[kNumberPadLength + kNumberTextSize] = {
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

int FormatNumber(uint32_t value) {
  char digits[10];
  for (int i = 9; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  int first = 0;
  while (first < 9 && digits[first] == '0') ++first;
  int count = 10 - first;
  std::memcpy(NumberText, digits + first, count);
  NumberText[count] = '\0';
  return count;
}

int FormatSizeToFit(uint32_t value, int width) {
  int length = FormatNumber(value);
  if (length <= width) return length;
  length = FormatNumber(value / 1024);
  NumberText[length++] = 'K';
  NumberText[length] = '\0';
  return length;
}

}  // namespace zav
