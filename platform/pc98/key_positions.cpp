#include "platform/pc98/key_positions.h"

#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"

namespace pc98 {
namespace {

struct Position {
  uint8_t scan;
  bool shift;
};

// The keys of the main block, row by row, as the unshifted and shifted
// character of each key.
struct KeyCaps {
  uint8_t scan;
  char plain, shifted;
};
constexpr KeyCaps kSymbolKeys[] = {
    {0x01, '1', '!'},  {0x02, '2', '"'}, {0x03, '3', '#'},  {0x04, '4', '$'},
    {0x05, '5', '%'},  {0x06, '6', '&'}, {0x07, '7', '\''}, {0x08, '8', '('},
    {0x09, '9', ')'},  {0x0A, '0', 0},   {0x0B, '-', '='},  {0x0C, '^', '`'},
    {0x0D, '\\', '|'}, {0x1A, '@', '~'}, {0x1B, '[', '{'},  {0x26, ';', '+'},
    {0x27, ':', '*'},  {0x28, ']', '}'}, {0x30, ',', '<'},  {0x31, '.', '>'},
    {0x32, '/', '?'},  {0x33, 0, '_'},   {0x34, ' ', 0},
};

// Key positions of A to Z.
constexpr uint8_t kLetterScan[26] = {
    kScanA, kScanB, kScanC, kScanD, kScanE, kScanF, kScanG, kScanH, kScanI,
    kScanJ, kScanK, kScanL, kScanM, kScanN, kScanO, kScanP, kScanQ, kScanR,
    kScanS, kScanT, kScanU, kScanV, kScanW, kScanX, kScanY, kScanZ};

Position Locate(uint8_t c) {
  if (c >= 'a' && c <= 'z') return {kLetterScan[c - 'a'], false};
  if (c >= 'A' && c <= 'Z') return {kLetterScan[c - 'A'], true};
  switch (c) {
    case 0x09:
      return {kScanTab, false};
    case 0x0D:
      return {kScanReturn, false};
    case 0x1B:
      return {kScanEsc, false};
    case 0x7F:
      return {kScanBs, false};
    default:
      break;
  }
  if (c >= 0x01 && c <= 0x1A) return {kLetterScan[c - 1], false};
  for (const KeyCaps& key : kSymbolKeys) {
    if (key.plain && c == static_cast<uint8_t>(key.plain))
      return {key.scan, false};
    if (key.shifted && c == static_cast<uint8_t>(key.shifted))
      return {key.scan, true};
  }
  return {0x00, false};
}

}  // namespace

size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;  // ASCII, or a byte that cannot start a character
}

uint16_t KeyWordForCharacter(uint8_t character, bool* shift) {
  Position at = character < 0x80 ? Locate(character) : Position{0x00, false};
  *shift = at.shift;
  uint8_t code = character == 0x7F ? 0x08 : character;
  return KeyWord(at.scan, code);
}

std::vector<TypedKey> KeysForText(std::string_view utf8) {
  std::vector<TypedKey> keys;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    size_t n = Utf8Length(b);
    bool ok = true;
    std::string bytes = sjis::FromUtf8(utf8.substr(i, n), &ok);
    i += n;
    if (!ok || bytes.empty()) {
      keys.push_back({0, false, true});
      continue;
    }
    if (bytes.size() == 2) {  // lead and trail byte, whatever their values
      for (char c : bytes)
        keys.push_back({KeyWord(0x00, static_cast<uint8_t>(c)), false, false});
      continue;
    }
    bool shift;
    uint16_t word = KeyWordForCharacter(static_cast<uint8_t>(bytes[0]), &shift);
    keys.push_back({word, shift, false});
  }
  return keys;
}

}  // namespace pc98
