// The decimal number formatter and its buffer.
//
// NumberArea holds NumberPad, 14 spaces that are never written, directly
// followed by NumberText, where FormatNumber leaves its digits (and
// FormatWithCommas its grouped form, up to 13 characters and a NUL). A
// number of n characters is right-aligned in a field of w <= 14 cells by
// writing from NumberText - (w - n).
#pragma once

#include <cstdint>

namespace zav {

inline constexpr int kNumberPadLength = 14;
inline constexpr int kNumberTextSize = 14;
extern char NumberArea[kNumberPadLength + kNumberTextSize];
inline char* const NumberPad = NumberArea;
inline char* const NumberText = NumberArea + kNumberPadLength;

// Writes the value in decimal without leading zeros ("0" for zero) into
// NumberText and returns the number of digits, 1 to 10.
int FormatNumber(uint32_t value);

// Inserts a comma before every group of three digits counted from the
// right in the `digits` digits of NumberText (12345 -> 12,345); returns
// the new length.
int GroupThousands(int digits);

// A byte count in at most `width` cells (4 to 13), in NumberText: in
// decimal when it fits, otherwise in the first unit that makes it fit,
// kilobytes (5000000000 -> "4882812K"), then megabytes, gigabytes ...
// (units of 1,024, the digits rounded down). With `commas` the digits are
// grouped as FormatWithCommas groups them ("4,768M"). Returns the length.
int FormatSizeToFit(uint64_t value, int width, bool commas = false);

// NumberText - (width - length): where to write a text of `length` bytes
// held in NumberText so that it ends in the last of `width` cells. A text
// longer than the field is written whole rather than losing digits.
inline const char* RightAligned(int length, int width) {
  return length >= width ? NumberText : NumberText - (width - length);
}

}  // namespace zav
