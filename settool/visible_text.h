// Text from a file, made safe to show on the terminal.
#pragma once

#include <string>
#include <string_view>

// The Shift-JIS text with every control byte but TAB shown as ^ and a
// letter (ESC as ^[, DEL as ^?), so that bytes from a file can never act as
// a terminal control sequence. Control bytes are never part of a
// double-byte character, so the other characters stay as they are.
std::string VisibleText(std::string_view shift_jis);
