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
// history. The ASCII letters of the answer are upper-cased unless
// max_length is 32 (comments keep their case). Returns 0 for RETURN, 1Bh
// for ESC; the frame is closed either way.
int PromptInput(const char* title, int max_length);

// As PromptInput, but RETURN on an empty buffer answers 1Bh.
int PromptInputRequired(const char* title, int max_length);

}  // namespace zav
