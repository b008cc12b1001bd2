#include "console/idle_file_list.h"

#include <cstring>

#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "dialogs/prompts.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/keyboard.h"
#include "startup/settings_block.h"

namespace zav {

uint8_t IdleListState = 0xFF;

void IdleFileList() {
  static dos::FindData found;  // the listing's own transfer area
  if (IdleListState == 0xFF) return;
  pc98::DiscardTypeAhead();
  TextCursor.attribute = Settings.COLOR_14;
  int capacity = (ScreenLastRow - 7) * 2;
  for (;;) {
    if (pc98::KeyWaiting()) return;
    int result = IdleListState == 0
                     ? dos::FindFirst(InputBuffer, dos::kAttrReadOnly, &found)
                     : dos::FindNext(&found);
    if (result < 0) {
      IdleListState = 0xFF;
      return;
    }
    char name[sizeof found.name + 1] = {};
    std::memcpy(name, found.name, sizeof found.name);
    if (Settings.CRT_KO) LowerCaseAscii(name);
    MoveTextCursor(IdleListState % 2 == 0 ? 51 : 65, 6 + IdleListState / 2);
    PutText(name);
    if (++IdleListState >= capacity) {
      IdleListState = 0xFF;
      return;
    }
  }
}

}  // namespace zav
