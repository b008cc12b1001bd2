#include "outside/drive_selector.h"

#include <algorithm>

#include "console/beep.h"
#include "console/frame.h"
#include "console/key_labels.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "dialogs/messages.h"
#include "platform/msdos/drives.h"
#include "platform/pc98/scan_codes.h"
#include "platform/sjis.h"
#include "startup/main_loop.h"
#include "startup/settings_block.h"

namespace zav {

char LastChosenDrive = 0;

namespace {

constexpr int kDriveNotReady = 3;  // "ドライブの準備がまだみたいだネ！？"
constexpr uint8_t kReverse = 0x04;

struct Selector {
  FrameBox box;
  char last;      // the last drive letter
  char selected;  // the letter chosen now
};

void DrawLetters(const Selector& s) {
  uint8_t plain = Settings.COLOR_25 & 0xF1;
  for (char letter = 'A'; letter <= s.last; ++letter) {
    int column = s.box.left + 6 + 2 * (letter - 'A');
    MoveTextCursor(column, s.box.top + 3,
                   letter == s.selected ? plain | kReverse : plain);
    char text[2] = {letter, '\0'};
    PutText(text);
  }
}

// RETURN: the disk is asked for; true when it answers.
bool DriveAnswers(char letter) {
  CritErrCount = 0;
  bool ready = dos::DriveReady(letter - 'A' + 1);
  return ready && CritErrCount == 0;
}

}  // namespace

char ChooseDrive(char start_letter) {
  if (Settings.DRV_SV && LastChosenDrive != 0) start_letter = LastChosenDrive;
  int shown_message = LastMessage;
  uint8_t saved_labels = KeyLabelState;
  KeyLabelState = 0;

  // The select-disk service answers the number of drives; selecting the
  // current drive leaves everything as it is.
  int drives = std::clamp(dos::SetCurrentDrive(dos::GetCurrentDrive()), 1, 26);
  Selector s;
  s.box = FrameBox{static_cast<uint8_t>(35 - drives), DialogTopRow,
                   static_cast<uint8_t>(std::max(2 * (drives + 3), 16)), 3};
  s.last = static_cast<char>('A' + drives - 1);
  s.selected = start_letter >= 'A' && start_letter <= s.last ? start_letter
                                                              : 'A';
  DrawFrame(s.box, Settings.COLOR_23);
  MoveTextCursor(s.box.left + 2, s.box.top + 1, Settings.COLOR_24);
  PutText("[ ドライブ ]"_sj);
  DrawLetters(s);

  bool message_shown = false;
  for (;;) {
    uint8_t scan = KeyScan(WaitKey());
    if (message_shown) {
      ShowMessage(shown_message);
      message_shown = false;
    }
    bool confirm = scan == pc98::kScanReturn;
    if (LastKeyChar >= 'A' && LastKeyChar <= s.last &&
        scan != pc98::kScanReturn && scan != pc98::kScanEsc) {
      s.selected = static_cast<char>(LastKeyChar);
      DrawLetters(s);
      confirm = !Settings.DRV_CR;
    } else if (scan == pc98::kScanRight || scan == pc98::kScanLeft) {
      bool right = scan == pc98::kScanRight;
      if (s.selected == (right ? s.last : 'A')) {
        Beep();
      } else {
        s.selected = static_cast<char>(s.selected + (right ? 1 : -1));
        DrawLetters(s);
      }
    } else if (scan == pc98::kScanEsc) {
      RestoreFrame();
      KeyLabelState = saved_labels;
      return 0;
    } else if (!confirm) {
      Beep();
    }
    if (!confirm) continue;
    if (!DriveAnswers(s.selected)) {
      ShowMessage(kDriveNotReady);
      Beep();
      message_shown = true;
      continue;
    }
    RestoreFrame();
    if (Settings.DRV_SV) LastChosenDrive = s.selected;
    KeyLabelState = saved_labels;
    return s.selected;
  }
}

}  // namespace zav
