// The function-key guides of the views: six sets of ten labels, six cells
// each (an empty label is six spaces), and a mode byte per set that goes to
// KeyLabelState when the set is shown (bit 7 follows SHIFT, bit 6 the set
// for SHIFT held, bits 0-3 the partner set).
//
//   1 directory browser         0x82    2 the same, SHIFT held   0xC1
//   3 archive browser           0x84    4 the same, SHIFT held   0xC3
//   5 tree screen from the directory browser                     0x00
//   6 tree screen choosing a destination                         0x00
//
// The label texts are writable: a nested run changes two of them at start.
#pragma once

#include <cstdint>

namespace zav {

inline constexpr int kKeyLabelBytes = 6;

struct KeyGuideSet {
  uint8_t mode;
  char labels[10][kKeyLabelBytes + 1];
};

inline constexpr int kKeyGuideSets = 6;

// Set 1 to 6.
KeyGuideSet& KeyGuide(int set);

// Stores the set's mode in KeyLabelState and draws its labels in COLOR_06.
void ShowKeyGuide(int set);

}  // namespace zav
