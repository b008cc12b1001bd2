// The numbered messages of the message row (header row 3).
//
// Numbers are part of the interface: callers name a message by number
// (0 to 24; numbers without a text are never shown; 25 is this machine's
// own: its folders can lie deeper than a DOS path reaches). Message 0 is the
// farewell and gets a face picked by the clock; 13 to 18 name an operation
// and get the suffix " 処 理 ", five blank columns, then MessageObject and
// " が対象で～～す｡" in white.
#pragma once

#include <cstdint>

namespace zav {

struct MessageEntry {
  uint8_t attribute;
  const char* text;  // Shift-JIS; nullptr for a number never shown
};

inline constexpr int kMessages = 26;

// Entry n of the table.
const MessageEntry& MessageTable(int n);

// The faces that follow message 0, index 0 to 6.
inline constexpr int kFaces = 7;
const char* Face(int index);

// The number shown last; dialogs that overwrite the message row show it
// again when they close.
extern int LastMessage;

// What the operation messages 13 to 18 are about: "ﾏｰｸ ﾌｧｲﾙ" when files
// are marked, otherwise the name of the file or member under the cursor.
// Callers set it before they show the message.
extern const char* MessageObject;

// Writes message n on row 3 from column 5 (columns 2 to 77 cleared first)
// and remembers it as LastMessage.
void ShowMessage(int n);

}  // namespace zav
