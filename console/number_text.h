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

// FormatNumber when the value has at most `width` digits; otherwise the
// kilobytes followed by 'K' ("4194303K"), which fit 8 cells for any value.
// Returns the length of the text in NumberText.
int FormatSizeToFit(uint32_t value, int width);

// NumberText - (width - length): where to write a text of `length` bytes
// held in NumberText so that it ends in the last of `width` cells. A text
// longer than the field is written whole rather than losing digits.
inline const char* RightAligned(int length, int width) {
  return length >= width ? NumberText : NumberText - (width - length);
}

}  // namespace zav
