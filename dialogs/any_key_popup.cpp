#include "dialogs/any_key_popup.h"

#include "console/frame.h"
#include "console/keys.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {

void WaitAnyKeyPopup() {
  DosWrite("\x07");
  FrameBox box{24, static_cast<uint8_t>(DialogTopRow + 2), 31, 1};
  DrawFrame(box, Settings.COLOR_23);
  MoveTextCursor(28, box.top + 1, Settings.COLOR_25 & 0xF1);
  PutText("《 好きなキーを押してネ 》"_sj);
  WaitKey();
  RestoreFrame();
}

}  // namespace zav
