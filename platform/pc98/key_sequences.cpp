#include "platform/pc98/key_sequences.h"

#include "platform/pc98/scan_codes.h"

namespace pc98 {
namespace {

using K = KeySequence;
constexpr uint8_t kS = K::kShifted;
constexpr uint8_t kSL = K::kShifted | K::kLegacyOnly;

constexpr KeySequence kTable[] = {
    // Cursor keys: CSI (normal mode, and with modifiers), SS3 (application
    // mode), rxvt's SHIFT forms in lower case and its CTRL forms in SS3.
    {"\x1b[A", kScanUp, 0, 0},
    {"\x1b[B", kScanDown, 0, 0},
    {"\x1b[C", kScanRight, 0, 0},
    {"\x1b[D", kScanLeft, 0, 0},
    {"\x1bOA", kScanUp, 0, 0},
    {"\x1bOB", kScanDown, 0, 0},
    {"\x1bOC", kScanRight, 0, 0},
    {"\x1bOD", kScanLeft, 0, 0},
    {"\x1b[a", kScanUp, 0, kS},
    {"\x1b[b", kScanDown, 0, kS},
    {"\x1b[c", kScanRight, 0, kS},
    {"\x1b[d", kScanLeft, 0, kS},
    {"\x1bOa", kScanUp, 0, 0},
    {"\x1bOb", kScanDown, 0, 0},
    {"\x1bOc", kScanRight, 0, 0},
    {"\x1bOd", kScanLeft, 0, 0},
    // Home = HOME/CLR; PageUp = ROLL DOWN and PageDown = ROLL UP, as the
    // PC-98's keys move the view; Insert = INS, Delete = DEL.
    {"\x1b[H", kScanHomeClr, 0, 0},
    {"\x1bOH", kScanHomeClr, 0, 0},
    {"\x1b[1~", kScanHomeClr, 0, 0},
    {"\x1b[7~", kScanHomeClr, 0, 0},
    {"\x1b[2~", kScanIns, 0, 0},
    {"\x1b[3~", kScanDel, 0, 0},
    {"\x1b[5~", kScanRollDown, 0, 0},
    {"\x1b[6~", kScanRollUp, 0, 0},
    // SHIFT+TAB, keypad ENTER in application keypad mode.
    {"\x1b[Z", kScanTab, 0x09, kS},
    {"\x1bOM", kScanReturn, 0x0D, 0},
    // f·1 to f·10: xterm (SS3, and CSI with modifiers), VT220 and rxvt,
    // the Linux console.
    {"\x1bOP", kScanF1, 0, 0},
    {"\x1bOQ", kScanF1 + 1, 0, 0},
    {"\x1bOR", kScanF1 + 2, 0, 0},
    {"\x1bOS", kScanF1 + 3, 0, 0},
    {"\x1b[P", kScanF1, 0, 0},
    {"\x1b[Q", kScanF1 + 1, 0, 0},
    {"\x1b[R", kScanF1 + 2, 0, 0},
    {"\x1b[S", kScanF1 + 3, 0, 0},
    {"\x1b[11~", kScanF1, 0, 0},
    {"\x1b[12~", kScanF1 + 1, 0, 0},
    {"\x1b[13~", kScanF1 + 2, 0, 0},
    {"\x1b[14~", kScanF1 + 3, 0, 0},
    {"\x1b[[A", kScanF1, 0, 0},
    {"\x1b[[B", kScanF1 + 1, 0, 0},
    {"\x1b[[C", kScanF1 + 2, 0, 0},
    {"\x1b[[D", kScanF1 + 3, 0, 0},
    {"\x1b[[E", kScanF1 + 4, 0, 0},
    {"\x1b[15~", kScanF1 + 4, 0, 0},
    {"\x1b[17~", kScanF1 + 5, 0, 0},
    {"\x1b[18~", kScanF1 + 6, 0, 0},
    {"\x1b[19~", kScanF1 + 7, 0, 0},
    {"\x1b[20~", kScanF1 + 8, 0, 0},
    {"\x1b[21~", kScanF1 + 9, 0, 0},
    // rxvt and the Linux console send SHIFT+F1 to F10 as F11 to F20.
    {"\x1b[23~", kScanF1, 0, kSL},
    {"\x1b[24~", kScanF1 + 1, 0, kSL},
    {"\x1b[25~", kScanF1 + 2, 0, kSL},
    {"\x1b[26~", kScanF1 + 3, 0, kSL},
    {"\x1b[28~", kScanF1 + 4, 0, kSL},
    {"\x1b[29~", kScanF1 + 5, 0, kSL},
    {"\x1b[31~", kScanF1 + 6, 0, kSL},
    {"\x1b[32~", kScanF1 + 7, 0, kSL},
    {"\x1b[33~", kScanF1 + 8, 0, kSL},
    {"\x1b[34~", kScanF1 + 9, 0, kSL},
};

struct KittyKey {
  uint32_t code;
  uint16_t word;
};
constexpr KittyKey kKittyKeys[] = {
    {27, KeyWord(kScanEsc, 0x1B)},       {13, KeyWord(kScanReturn, 0x0D)},
    {9, KeyWord(kScanTab, 0x09)},        {127, KeyWord(kScanBs, 0x08)},
    // The keypad's own keys, which the protocol tells from the main
    // keyboard's: the PC-98's keypad keys with their characters.
    {57399, KeyWord(kScanPad0, '0')},    {57400, KeyWord(kScanPad1, '1')},
    {57401, KeyWord(kScanPad2, '2')},    {57402, KeyWord(kScanPad3, '3')},
    {57403, KeyWord(kScanPad4, '4')},    {57404, KeyWord(kScanPad5, '5')},
    {57405, KeyWord(kScanPad6, '6')},    {57406, KeyWord(kScanPad7, '7')},
    {57407, KeyWord(kScanPad8, '8')},    {57408, KeyWord(kScanPad9, '9')},
    {57409, KeyWord(kScanPadPeriod, '.')},
    {57410, KeyWord(kScanPadSlash, '/')},
    {57411, KeyWord(kScanPadStar, '*')},
    {57412, KeyWord(kScanPadMinus, '-')},
    {57413, KeyWord(kScanPadPlus, '+')},
    {57414, KeyWord(kScanReturn, 0x0D)},  // keypad ENTER
    {57415, KeyWord(kScanPadEquals, '=')},
    {57416, KeyWord(kScanPadComma, ',')},
    {57417, KeyWord(kScanLeft, 0)},      {57418, KeyWord(kScanRight, 0)},
    {57419, KeyWord(kScanUp, 0)},        {57420, KeyWord(kScanDown, 0)},
    {57421, KeyWord(kScanRollDown, 0)},  {57422, KeyWord(kScanRollUp, 0)},
    {57423, KeyWord(kScanHomeClr, 0)},   {57425, KeyWord(kScanIns, 0)},
    {57426, KeyWord(kScanDel, 0)},
};

}  // namespace

const KeySequence* FindKeySequence(std::string_view plain) {
  for (const KeySequence& entry : kTable)
    if (entry.sequence == plain) return &entry;
  return nullptr;
}

uint16_t KeyWordWithShift(uint8_t scan, uint8_t character, bool shift) {
  if (shift && scan >= kScanF1 && scan <= kScanF10)
    scan = static_cast<uint8_t>(scan - kScanF1 + kScanShiftF1);
  else if (shift && scan == kScanHomeClr)
    scan = kScanShiftHomeClr;
  return KeyWord(scan, character);
}

uint16_t KittyFunctionalKey(uint32_t code) {
  for (const KittyKey& key : kKittyKeys)
    if (key.code == code) return key.word;
  return 0;
}

}  // namespace pc98
