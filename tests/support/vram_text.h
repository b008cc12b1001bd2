// Storing Shift-JIS text straight into the text VRAM, for test programs
// that draw without the console writers: a pair becomes its two JIS
// halves, 0Fh the half-width line (240Bh), 01h to 0Bh the one-byte line
// characters (95h to 9Fh), any other byte its own cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace zav_test {

// Stores the text from (column, row) in the attribute; returns the column
// after it.
inline int StoreText(int column, int row, std::string_view shift_jis,
                     uint8_t attr) {
  auto store = [&](uint16_t code) {
    int cell = row * pc98::kColumns + column++;
    pc98::StoreChar(cell, code);
    pc98::StoreAttr(cell, attr);
  };
  for (size_t i = 0; i < shift_jis.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(shift_jis[i]);
    if (sjis::IsLeadByte(b) && i + 1 < shift_jis.size()) {
      uint16_t left = pc98::LeftHalfCell(
          sjis::ToJis(b, static_cast<uint8_t>(shift_jis[++i])));
      store(left);
      store(left | pc98::kRightHalf);
    } else if (b == 0x0F) {
      store(0x240B);
    } else if (b >= 0x01 && b <= 0x0B) {
      store(static_cast<uint16_t>(b + 0x94));
    } else {
      store(b);
    }
  }
  return column;
}

}  // namespace zav_test
