// The function-key label row: ten labels of six cells each, from column 4,
// with four blanks after the fifth label and one after every other, so the
// labels start at columns 4, 11, 18, 25, 32, 42, 49, 56, 63 and 70.
//
// KeyLabelState tells how the labels shown react to SHIFT: bit 7 they
// follow it, bit 6 they are the set for SHIFT held, bits 0-3 the partner
// set to show when the SHIFT state no longer matches bit 6.
#pragma once

#include <cstdint>

namespace zav {

extern uint8_t KeyLabelState;

// The row the labels go on: below ScreenLastRow, or row 50 on a screen
// taller than 28 rows when MKY_MV is 0.
int KeyLabelRow();

// Draws the ten labels in the attribute and the gaps with its low four
// bits cleared (no underline between labels); the TextCursor is kept.
void ShowKeyLabels(const char* const labels[10], uint8_t attribute);

}  // namespace zav
