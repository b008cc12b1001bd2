// Pop-up text prompts and the shared input buffer.
//
// InputBuffer is the one text buffer that prompts edit in place (callers
// fill it to offer a default, or empty it); it also carries paths and
// command lines between the browsers, the tree screen and the runners.
#pragma once

namespace zav {

inline constexpr int kInputBufferSize = 128;
extern char InputBuffer[kInputBufferSize];

// Opens a frame at DialogTopRow, centred on the field (column 36 - n / 2,
// inner width n + 6), with the title on its first row, and edits
// InputBuffer in a field of max_length (at most 72) cells with the
// history. The ASCII letters of the answer are upper-cased, except in a
// comment (max_length 32) and in a command line (the title
// CommandPromptTitle), which goes to the host's shell as typed. Returns 0
// for RETURN, 1Bh for ESC; the frame is closed either way.
int PromptInput(const char* title, int max_length);

// As PromptInput, but RETURN on an empty buffer answers 1Bh.
int PromptInputRequired(const char* title, int max_length);

// "[ 実行ｺﾏﾝﾄﾞ ]", the title of every prompt for a command line.
const char* CommandPromptTitle();

}  // namespace zav
