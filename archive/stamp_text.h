// The date-and-time text shared by every list: StampText.
//
//   0      blank
//   1-14   year, '-', month, '-', day, blank, hour, ':', minute
//   15     NUL (a one-column listing puts ':' here to show the seconds)
//   16-17  seconds
//   18     NUL
//
// Each field holds a value v as the characters '0' + v / 10 and
// '0' + v % 10. The year field holds the year minus 1900, so from 2000 on
// its first character runs past '9' in character-code order (':' for 2000
// to 2009, ';' for 2010 to 2019, '<' for 2020 to 2029...): the texts of
// later years still sort after those of earlier ones.
#pragma once

#include <cstdint>
#include <ctime>

namespace zav {

inline constexpr int kStampTextSize = 19;
inline constexpr int kStampSecondsColon = 15;
extern char StampText[kStampTextSize];

// Writes the MS-DOS time and date words into StampText, seconds included.
void FormatDosStamp(uint16_t time, uint16_t date);

// Writes a local broken-down time into StampText: years since 1900, month,
// day, hour and minute; the seconds field is left as it was.
void FormatCalendarStamp(const std::tm& time);

// The two characters of a year field as a screen shows them: the last two
// digits of the year ("26" for 2026, which the field holds as "<6"), in
// place. Lists keep the stored form for sorting and show this one.
void ShowYearField(char* year);

}  // namespace zav
