#include "console/keys.h"

#include <optional>

#include "console/key_labels.h"
#include "console/screen_resize.h"
#include "dialogs/key_guide.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/scan_codes.h"

namespace zav {

uint8_t LastKeyChar = 0;

const KeyTranslationPair KeyTranslation[kKeyTranslations] = {
    {0x1F04, 0x3C00},  // CTRL+D  RIGHT
    {0x1205, 0x3A00},  // CTRL+E  UP
    {0x1E13, 0x3B00},  // CTRL+S  LEFT
    {0x2A18, 0x3D00},  // CTRL+X  DOWN
    {0x1312, 0x3700},  // CTRL+R  ROLL DOWN
    {0x2B03, 0x3600},  // CTRL+C  ROLL UP
    {0x2208, 0x0E08},  // CTRL+H  BS
    {0x2F0D, 0x1C0D},  // CTRL+M  RETURN
    {0x1117, 0x3E00},  // CTRL+W  HOME/CLR
    {0x2107, 0x3900},  // CTRL+G  DEL
    {0x2C16, 0x3800},  // CTRL+V  INS
};

namespace {

constexpr uint16_t kHelpKey = pc98::KeyWord(pc98::kScanHelp, 0);
constexpr uint16_t kEscKey = pc98::KeyWord(pc98::kScanEsc, 0x1B);

// Sleeps until a key is waiting; meanwhile keeps SHIFT-dependent labels in
// step with SHIFT and the view laid out for the terminal's size.
void IdleUntilKey() {
  while (!pc98::KeyWaiting()) {
    if (TakeScreenResize()) continue;
    bool follows_shift = KeyLabelState & 0x80;
    bool drawn_for_shift = KeyLabelState & 0x40;
    if (follows_shift && pc98::ShiftHeld() != drawn_for_shift) {
      ShowKeyGuide(KeyLabelState & 0x0F);
      continue;
    }
    pc98::WaitForKeyOrShift(follows_shift ? drawn_for_shift
                                          : pc98::ShiftHeld());
  }
}

// Takes the waiting key; nothing when the key is one the callers never see
// (a stuffed character, HELP).
std::optional<KeyStroke> TakeKey() {
  uint16_t word = pc98::ReadKeyWord();
  if ((word >> 8) == 0x00 && word != kEscKey) return std::nullopt;
  for (const KeyTranslationPair& pair : KeyTranslation) {
    if (pair.key == word) {
      word = pair.becomes;
      break;
    }
  }
  if (word == kHelpKey) {
    if (pc98::ShiftHeld()) {
      pc98::ShowTextLayer(false);
      pc98::ReadKeyWord();
      pc98::ShowTextLayer(true);
    } else {
      pc98::ShowGraphicLayer(!pc98::GraphicLayerShown());
    }
    return std::nullopt;
  }
  uint8_t character = word & 0xFF;
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  LastKeyChar = character;
  return static_cast<KeyStroke>((word >> 8) | (word & 0xFF) << 8);
}

}  // namespace

KeyStroke WaitKey() {
  for (;;) {
    pc98::DiscardTypeAhead();
    IdleUntilKey();
    if (std::optional<KeyStroke> key = TakeKey()) return *key;
  }
}

KeyStroke ReadKey() {
  IdleUntilKey();
  if (std::optional<KeyStroke> key = TakeKey()) return *key;
  return WaitKey();
}

bool PollEscape() {
  if (!pc98::KeyWaiting()) return false;
  return pc98::ReadKeyWord() == kEscKey;
}

bool ShiftHeld() { return pc98::ShiftHeld(); }

}  // namespace zav
