#include "dialogs/prompts.h"

#include <cstring>

#include "console/frame.h"
#include "console/history.h"
#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "platform/sjis.h"
#include "startup/settings_block.h"

namespace zav {

char InputBuffer[kInputBufferSize];

namespace {

constexpr int kCommentLength = 32;  // comments keep their case
constexpr int kLongestPrompt = 72;  // the frame then spans the whole row

// Every answer names DOS files, which know no case, except a command line:
// it goes to the host's shell, where "less file" and "LESS FILE" differ.
bool KeepsCase(const char* title, int max_length) {
  return max_length == kCommentLength ||
         std::strcmp(title, CommandPromptTitle()) == 0;
}

}  // namespace

int PromptInput(const char* title, int max_length) {
  if (max_length > kLongestPrompt) max_length = kLongestPrompt;
  FrameBox box{static_cast<uint8_t>(36 - max_length / 2), DialogTopRow,
               static_cast<uint8_t>(max_length + 6), 2};
  DrawFrame(box, Settings.COLOR_23);
  MoveTextCursor(box.left + 2, box.top + 1, Settings.COLOR_24);
  PutText(title);
  MoveTextCursor(box.left + 4, box.top + 2);
  int result = InputWithHistory(InputBuffer, max_length);
  if (!KeepsCase(title, max_length)) UpperCaseAscii(InputBuffer);
  RestoreFrame();
  return result;
}

int PromptInputRequired(const char* title, int max_length) {
  int result = PromptInput(title, max_length);
  if (result == 0 && InputBuffer[0] == '\0') return 0x1B;
  return result;
}

const char* CommandPromptTitle() { return "[ 実行ｺﾏﾝﾄﾞ ]"_sj; }

}  // namespace zav
