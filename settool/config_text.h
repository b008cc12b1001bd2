// ZAV.CFG as the lines the settings tool reads.
//
// The file is read as MS-DOS text: CR LF ends a line as LF does, a 1Ah byte
// (Ctrl-Z, which DOS editors append) ends the text, and the last line needs
// no line end. A line is read in pieces of at most 127 bytes, each piece
// taken as a line of its own. A file written in UTF-8 (valid UTF-8 and not
// plain ASCII; a leading byte-order mark is dropped) is read as the
// Shift-JIS it converts to, so the same words mean the same in both
// encodings; any other file is read as Shift-JIS, byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kConfigPieceLength = 127;

struct ConfigLine {
  std::string text;      // Shift-JIS, line end removed
  bool converted_whole;  // false when a UTF-8 character has no Shift-JIS form
};

std::vector<ConfigLine> SplitConfigText(std::string_view file_bytes);
