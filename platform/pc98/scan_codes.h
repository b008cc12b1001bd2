// PC-98 keyboard scan codes, as the keyboard BIOS reports them in the high
// byte of a key word. Letters and digits sit at their key positions, so a
// key is the same key whatever SHIFT, CAPS or kana say. SHIFT with f·1 to
// f·10 and with HOME/CLR give codes of their own.
#pragma once

#include <cstdint>

namespace pc98 {

enum Scan : uint8_t {
  kScanEsc = 0x00,
  kScan1 = 0x01,  // digits 1 to 9 are 01h to 09h, 0 is 0Ah
  kScan0 = 0x0A,
  kScanMinus = 0x0B,
  kScanCaret = 0x0C,
  kScanYen = 0x0D,
  kScanBs = 0x0E,
  kScanTab = 0x0F,
  kScanQ = 0x10, kScanW, kScanE, kScanR, kScanT, kScanY, kScanU, kScanI,
  kScanO, kScanP, kScanAt, kScanLeftBracket,
  kScanReturn = 0x1C,
  kScanA = 0x1D, kScanS, kScanD, kScanF, kScanG, kScanH, kScanJ, kScanK,
  kScanL, kScanSemicolon, kScanColon, kScanRightBracket,
  kScanZ = 0x29, kScanX, kScanC, kScanV, kScanB, kScanN, kScanM,
  kScanComma = 0x30,
  kScanPeriod = 0x31,
  kScanSlash = 0x32,
  kScanUnderscore = 0x33,
  kScanSpace = 0x34,
  kScanXfer = 0x35,
  kScanRollUp = 0x36,    // next page (PageDown on a PC keyboard)
  kScanRollDown = 0x37,  // previous page (PageUp)
  kScanIns = 0x38,
  kScanDel = 0x39,
  kScanUp = 0x3A,
  kScanLeft = 0x3B,
  kScanRight = 0x3C,
  kScanDown = 0x3D,
  kScanHomeClr = 0x3E,
  kScanHelp = 0x3F,
  kScanPadMinus = 0x40,
  kScanPadSlash = 0x41,
  kScanPad7 = 0x42, kScanPad8, kScanPad9,
  kScanPadStar = 0x45,
  kScanPad4 = 0x46, kScanPad5, kScanPad6,
  kScanPadPlus = 0x49,
  kScanPad1 = 0x4A, kScanPad2, kScanPad3,
  kScanPadEquals = 0x4D,
  kScanPad0 = 0x4E,
  kScanPadComma = 0x4F,
  kScanPadPeriod = 0x50,
  kScanNfer = 0x51,
  kScanStop = 0x60,
  kScanCopy = 0x61,
  kScanF1 = 0x62,  // f·1 to f·10 are 62h to 6Bh
  kScanF10 = 0x6B,
  kScanShiftF1 = 0x82,  // SHIFT + f·1 to f·10 are 82h to 8Bh
  kScanShiftF10 = 0x8B,
  kScanShiftHomeClr = 0xAE,
};

// A key word as the BIOS hands it over: scan code high, character low.
constexpr uint16_t KeyWord(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

}  // namespace pc98
