// The PC-98 text screen memory, as the machine holds it.
//
// Coordinates: column 0 to 79 from the left, row 0 from the top; cell
// (c, r) is element r * 80 + c of both planes. Character plane: a one-byte
// character is its code in the low byte with 00h above it. A double-byte
// character takes two cells: the left holds (JIS first byte - 20h) in the low
// byte and the JIS second byte in the high byte, the right holds the same
// word with 8000h added. JIS rows 29h to 2Bh (low bytes 09h to 0Bh) are the
// kanji generator's half-width glyphs and take a single cell. Attribute
// plane, one byte a cell: bit 0 shown (0 hides the character), bit 1 blink,
// bit 2 reverse, bit 3 underline, bits 5 to 7 the colour (GRB; 000 black,
// 001 blue, 010 red, 100 green, 111 white).
//
// Only the program's console writers change the planes, and only through
// the Store functions below, which also note the cell as written since the
// last flush; the back ends read the planes when the screen is flushed. The
// display shows rows 0 to DisplayRows() - 1; the rows below exist in memory
// only.
#pragma once

#include <cstdint>

namespace pc98 {

inline constexpr int kColumns = 80;
inline constexpr int kVramRows = 128;

inline constexpr int kCells = kVramRows * kColumns;

struct TextVram {
  uint16_t chars[kCells];
  uint8_t attrs[kCells];
  bool written[kCells];  // stored since the last flush
};

extern TextVram text_vram;

// The bit that marks the right cell of a double-byte character, and the
// left cell of the character with JIS code `jis` (first byte high); its
// right cell is the same word with kRightHalf.
inline constexpr uint16_t kRightHalf = 0x8000;
inline uint16_t LeftHalfCell(uint16_t jis) {
  return static_cast<uint16_t>(((jis >> 8) - 0x20) | (jis << 8));
}

inline void StoreChar(int cell, uint16_t character) {
  text_vram.chars[cell] = character;
  text_vram.written[cell] = true;
}

inline void StoreAttr(int cell, uint8_t attribute) {
  text_vram.attrs[cell] = attribute;
  text_vram.written[cell] = true;
}

// A flush has shown every cell stored so far.
inline void ClearWrittenMarks() {
  for (bool& written : text_vram.written) written = false;
}

// The planes as a back end starts them: blanks in white, nothing written.
inline void ResetTextVram() {
  for (int cell = 0; cell < kCells; ++cell) {
    text_vram.chars[cell] = 0x0020;
    text_vram.attrs[cell] = 0xE1;
    text_vram.written[cell] = false;
  }
}

}  // namespace pc98
