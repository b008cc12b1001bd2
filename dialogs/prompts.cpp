#include "dialogs/prompts.h"

#include "console/frame.h"
#include "console/history.h"
#include "console/kanji_text.h"
#include "console/text_screen.h"
#include "startup/settings_block.h"

namespace zav {

char InputBuffer[kInputBufferSize];

namespace {

constexpr int kCommentLength = 32;  // comments keep their case
constexpr int kLongestPrompt = 72;  // the frame then spans the whole row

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
  if (max_length != kCommentLength) UpperCaseAscii(InputBuffer);
  RestoreFrame();
  return result;
}

int PromptInputRequired(const char* title, int max_length) {
  int result = PromptInput(title, max_length);
  if (result == 0 && InputBuffer[0] == '\0') return 0x1B;
  return result;
}

}  // namespace zav
