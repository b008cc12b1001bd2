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

namespace {

// Groups the `digits` digits at `text` in threes from the right, in place
// (the text has room for the commas); returns the new length.
int Grouped(char* text, int digits) {
  int commas = (digits - 1) / 3;
  int length = digits + commas;
  text[length] = '\0';
  for (int from = digits - 1, to = length - 1, group = 0; from >= 0; --from) {
    text[to--] = text[from];
    if (++group == 3 && from > 0) {
      text[to--] = ',';
      group = 0;
    }
  }
  return length;
}

// The value in decimal at `text` (room for 26 bytes); returns the length.
int Decimal(uint64_t value, bool commas, char* text) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  text[count] = '\0';
  return commas ? Grouped(text, count) : count;
}

}  // namespace

int GroupThousands(int digits) { return Grouped(NumberText, digits); }

int FormatSizeToFit(uint64_t value, int width, bool commas) {
  constexpr char kUnits[] = "KMGTPE";
  char text[32];
  for (int unit = -1;; ++unit, value /= 1024) {
    int length = Decimal(value, commas, text);
    int room = unit < 0 ? width : width - 1;
    if (length > room && kUnits[unit + 1] != '\0') continue;
    if (unit >= 0) text[length++] = kUnits[unit];
    std::memcpy(NumberText, text, length);
    NumberText[length] = '\0';
    return length;
  }
}

}  // namespace zav
