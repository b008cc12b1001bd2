// Screen tests start here: a fresh headless 80-column screen taken over as
// the program takes it over, with the built-in settings and every piece of
// console state as at the start of a run.
#pragma once

#include "console/frame.h"
#include "console/history.h"
#include "console/key_labels.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "platform/pc98/headless.h"
#include "startup/settings_block.h"

namespace zav {

inline void StartTestScreen(int rows = 25) {
  pc98::headless::Start(rows);
  Settings = kBuiltInSettings;
  BackslashGlyph = 0;
  KanjiRomGlyphs = 0;
  FrameStyle = 0;
  KeyLabelState = 0;
  TextCursor = TextCursorPlace{};
  HistoryClear();
  ResetFrameState();
  ConsoleStartup();
}

}  // namespace zav
