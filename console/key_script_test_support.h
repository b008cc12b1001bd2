// Keys for the screen tests' scripts: PC-98 keys by name, letters by their
// key position, and pressing them in order on the headless keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/pc98/headless.h"
#include "platform/pc98/scan_codes.h"

namespace zav::testing {

struct Key {
  uint8_t scan;
  uint8_t character = 0;
  bool shift = false;
};

inline constexpr Key kUp{pc98::kScanUp}, kDown{pc98::kScanDown},
    kLeft{pc98::kScanLeft}, kRight{pc98::kScanRight},
    kRollUp{pc98::kScanRollUp}, kRollDown{pc98::kScanRollDown},
    kShiftUp{pc98::kScanUp, 0, true}, kShiftDown{pc98::kScanDown, 0, true},
    kReturn{pc98::kScanReturn, 0x0D}, kBs{pc98::kScanBs, 0x08},
    kYen{pc98::kScanYen, 0x5C}, kSpace{pc98::kScanSpace, ' '},
    kTab{pc98::kScanTab, 0x09}, kHome{pc98::kScanHomeClr},
    kShiftHome{pc98::kScanShiftHomeClr, 0, true}, kEsc{pc98::kScanEsc, 0x1B},
    kFirst{pc98::kScanComma, '<', true}, kLast{pc98::kScanPeriod, '>', true},
    kComma{pc98::kScanComma, ','}, kPeriod{pc98::kScanPeriod, '.'},
    kSlash{pc98::kScanSlash, '/'};

// A letter key by its key position, upper case.
inline Key Letter(char c, bool shift = false) {
  const std::pair<const char*, uint8_t> rows[] = {{"QWERTYUIOP", pc98::kScanQ},
                                                  {"ASDFGHJKL", pc98::kScanA},
                                                  {"ZXCVBNM", pc98::kScanZ}};
  for (auto [letters, first] : rows)
    if (const char* at = std::strchr(letters, c))
      return {static_cast<uint8_t>(first + (at - letters)),
              static_cast<uint8_t>(c), shift};
  ADD_FAILURE() << "no letter key " << c;
  return {};
}

// f1 to f10, with SHIFT held or not.
inline Key FunctionKey(int n, bool shift = false) {
  return {static_cast<uint8_t>((shift ? pc98::kScanShiftF1 : pc98::kScanF1) +
                               n - 1),
          0, shift};
}

inline void Press(const std::vector<Key>& keys) {
  for (const Key& key : keys)
    pc98::headless::PushKey(pc98::KeyWord(key.scan, key.character), key.shift);
}

}  // namespace zav::testing
