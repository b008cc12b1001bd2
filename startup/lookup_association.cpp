#include "startup/lookup_association.h"

#include <cstring>
#include <string>

#include "console/beep.h"
#include "console/frame.h"
#include "console/kanji_text.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "dialogs/prompts.h"
#include "outside/host_viewers.h"
#include "outside/run_program.h"
#include "platform/pc98/scan_codes.h"
#include "startup/assoc_table.h"
#include "startup/environment.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

constexpr size_t kCommandLimit = 40;  // bytes taken from the table
constexpr int kCommandPromptLength = 64;

struct Command {
  const char* text;
  size_t length;
};

// The record for the name's extension, or nullptr. The extension is the
// text after the first dot of the file-name part.
const AssocRecord* FindRecord(const char* name) {
  const char* file_part = name + FindLastChar(name, '\\');
  int dot = FindFirstChar(file_part, '.');
  if (dot == 0) return nullptr;
  char extension[4] = {};
  std::strncpy(extension, file_part + dot, 3);
  UpperCaseAscii(extension);
  for (int i = 0; i < AssocRecordCount(); ++i) {
    const AssocRecord& record = AssocRecordAt(i);
    if (std::memcmp(record.extension, extension, 3) == 0) return &record;
  }
  return nullptr;
}

std::string ShownCommand(const Command& command, const char* display_name) {
  std::string text(command.text, command.length);
  if (!text.empty() && text[0] == '!') text.erase(0, 1);
  return text + display_name;
}

// The SHIFT menu over a record's commands; the index chosen or -1 for ESC.
int ChooseCommand(const Command* commands, int count,
                  const char* display_name) {
  FrameBox box{6, DialogTopRow, 68, static_cast<uint8_t>(count + 1)};
  DrawFrame(box, Settings.COLOR_23);
  MoveTextCursor(8, box.top + 1, Settings.COLOR_24);
  PutText(CommandPromptTitle());
  uint8_t plain = Settings.COLOR_25 & 0xF1;
  int selected = 0;
  for (;;) {
    for (int i = 0; i < count; ++i) {
      MoveTextCursor(10, box.top + 2 + i, i == selected ? plain | 0x04 : plain);
      PutField(ShownCommand(commands[i], display_name).c_str(), 60);
    }
    uint8_t scan = KeyScan(WaitKey());
    if (scan == pc98::kScanUp || scan == pc98::kScanLeft) {
      selected = (selected + count - 1) % count;
    } else if (scan == pc98::kScanDown || scan == pc98::kScanRight) {
      selected = (selected + 1) % count;
    } else if (scan == pc98::kScanReturn || scan == pc98::kScanEsc) {
      RestoreFrame();
      return scan == pc98::kScanReturn ? selected : -1;
    } else {
      Beep();
    }
  }
}

}  // namespace

int LookupAssociation(const char* name) {
  std::string display_name = std::string(" ") + name;
  ViewerCommand pager = HostPager();
  Command command{pager.text.c_str(), pager.text.size()};
  if (const AssocRecord* record = FindRecord(name)) {
    Command commands[kMaxAssocCommands];
    int count = 0;
    for (int k = 0; k < record->count && k < kMaxAssocCommands; ++k) {
      size_t length;
      const char* text = AssocCommand(*record, k, &length);
      if (text == nullptr) continue;
      commands[count++] = {text,
                           FitWithoutSplitting(text, length, kCommandLimit)};
    }
    if (count > 0) command = commands[0];
    if (count >= 2 && ShiftHeld()) {
      int chosen = ChooseCommand(commands, count, display_name.c_str());
      if (chosen < 0) return kLookupCancelled;
      command = commands[chosen];
    }
  }
  bool bang = command.length > 0 && command.text[0] == '!';
  int wait = bang ? 1 : 0;
  if (command.text == pager.text.c_str()) wait = pager.pause;
  std::string text(command.text + bang, command.length - bang);
  if (!PutCommandLine(text.c_str(), name)) return kLookupCancelled;
  if (ShiftHeld() &&
      PromptInput(CommandPromptTitle(), kCommandPromptLength) == 0x1B)
    return kLookupCancelled;
  return wait;
}

}  // namespace zav
