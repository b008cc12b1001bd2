// MS-DOS's standard output handle (INT 21h function 40h on handle 1) for
// console tools that do not take the screen: Shift-JIS text goes to the
// process's standard output converted to UTF-8, the encoding of the host
// terminal. Control bytes (CR, LF, BEL ...) pass unchanged, so the line ends
// are the caller's own.
#pragma once

#include <string_view>

namespace dos {

// Writes the Shift-JIS bytes as UTF-8. A double-byte character split across
// two calls is joined: a lead byte at the end of one call waits for the
// first byte of the next. A byte that forms no character is shown as U+FFFD.
// Returns the number of bytes taken (all of them), or -kWriteFault when the
// output refuses the bytes (a closed pipe, a full disk).
long WriteStandardOutput(std::string_view shift_jis);

}  // namespace dos
