#include "console/edit_keys.h"

#include <cstdint>

#include "platform/msdos/console.h"

namespace zav {
namespace {

constexpr int kFirstKeyNumber = 0x17;  // INS, then DEL UP LEFT RIGHT DOWN CLR
constexpr int kEditKeys = 7;
constexpr uint8_t kEditCodes[kEditKeys] = {0x16, 0x07, 0x05, 0x13,
                                           0x04, 0x18, 0x17};

uint8_t saved_definitions[kEditKeys][6];

}  // namespace

void SetEditKeyCodes(int mode) {
  if (mode == kRestoreEditKeys) {
    for (int k = 0; k < kEditKeys; ++k)
      dos::SetKeyDefinition(kFirstKeyNumber + k, saved_definitions[k]);
    return;
  }
  for (int k = 0; k < kEditKeys; ++k)
    dos::GetKeyDefinition(kFirstKeyNumber + k, saved_definitions[k]);
  for (int k = 0; k < kEditKeys; ++k) {
    uint8_t definition[6] = {kEditCodes[k]};
    dos::SetKeyDefinition(kFirstKeyNumber + k, definition);
  }
}

}  // namespace zav
