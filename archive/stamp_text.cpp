#include "archive/stamp_text.h"

namespace zav {

char StampText[kStampTextSize] =
    " 00-00-00 00:00\0"
    "00";

namespace {

void PutField(int at, int value) {
  StampText[at] = static_cast<char>('0' + value / 10);
  StampText[at + 1] = static_cast<char>('0' + value % 10);
}

}  // namespace

void FormatDosStamp(uint16_t time, uint16_t date) {
  PutField(1, (date >> 9) + 80);
  PutField(4, (date >> 5) & 15);
  PutField(7, date & 31);
  PutField(10, time >> 11);
  PutField(13, (time >> 5) & 63);
  PutField(16, (time & 31) * 2);
}

void FormatCalendarStamp(const std::tm& time) {
  PutField(1, time.tm_year);
  PutField(4, time.tm_mon + 1);
  PutField(7, time.tm_mday);
  PutField(10, time.tm_hour);
  PutField(13, time.tm_min);
}

void ShowYearField(char* year) {
  int value = ((year[0] - '0') * 10 + (year[1] - '0')) % 100;
  year[0] = static_cast<char>('0' + value / 10);
  year[1] = static_cast<char>('0' + value % 10);
}

}  // namespace zav
