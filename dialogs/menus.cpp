#include "dialogs/menus.h"

#include <cstring>

#include "console/beep.h"
#include "console/frame.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

using namespace pc98;  // scan codes

const MenuItem kYesNoItems[] = {
    {" Y: は い  "_sj, kScanY},
    {" N: いいえ "_sj, kScanN},
};
const MenuItem kPackMethodItems[] = {
    {" A: ファイルを追加   "_sj, kScanA},
    {" M: 新ファイルを移動 "_sj, kScanM},
    {" U: 新ファイルを追加 "_sj, kScanU},
    {nullptr, kScanF},
};
const MenuItem kSortItems[] = {
    {" N: ファイル名     "_sj, kScanN}, {" E: ファイル拡張子 "_sj, kScanE},
    {" S: ファイルサイズ "_sj, kScanS}, {" D: ファイル作成日 "_sj, kScanD},
    {" P: ソートなし     "_sj, kScanP}, {nullptr, kScanG},
};

void DrawItems(const ChoiceMenu& menu, int highlighted) {
  uint8_t plain = Settings.COLOR_25 & 0xF1;
  for (int i = 0; i < menu.shown; ++i) {
    MoveTextCursor(38, DialogTopRow + 2 + i,
                   i == highlighted ? plain | 0x04 : plain);
    PutText(menu.items[i].text);
  }
}

}  // namespace

const ChoiceMenu YesNoMenu = {2, 2, kYesNoItems, 29};
const ChoiceMenu PackMethodMenu = {3, 4, kPackMethodItems, 35};
const ChoiceMenu SortMenu = {5, 6, kSortItems, 35};

int ChooseFromMenu(const char* title, const ChoiceMenu& menu) {
  FrameBox box{24, DialogTopRow, menu.inner_width,
               static_cast<uint8_t>(menu.shown + 1)};
  DrawFrame(box, Settings.COLOR_23);
  MoveTextCursor(28, DialogTopRow + 1, Settings.COLOR_24);
  PutText(title);
  int highlighted = 0;
  DrawItems(menu, highlighted);
  for (;;) {
    uint8_t scan = KeyScan(WaitKey());
    int answer = -1;
    for (int i = 0; i < menu.accepted; ++i)
      if (menu.items[i].scan == scan) answer = i;
    if (answer < 0 && scan == kScanEsc) answer = kMenuCancelled;
    if (answer < 0 && scan == kScanReturn) answer = highlighted;
    if (answer >= 0) {
      RestoreFrame();
      return answer;
    }
    if (scan == kScanUp || scan == kScanLeft) {
      highlighted = (highlighted + menu.shown - 1) % menu.shown;
    } else if (scan == kScanDown || scan == kScanRight) {
      highlighted = (highlighted + 1) % menu.shown;
    } else {
      Beep();
      continue;
    }
    DrawItems(menu, highlighted);
  }
}

char* QuitQuestion() {
  static char question[16];
  static bool filled = [] {
    std::strcpy(question, "終ちゃうの？"_sj);
    return true;
  }();
  (void)filled;
  return question;
}

}  // namespace zav
