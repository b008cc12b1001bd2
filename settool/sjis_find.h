// Searching Shift-JIS text for a character sequence.
#pragma once

#include <cstddef>
#include <string_view>

// The byte position of the first occurrence of `needle` in `text` that
// starts on a character boundary, or npos. A match that would begin on the
// trail byte of a double-byte character (ケ is 83h 50h, whose trail byte is
// "P") does not count.
std::size_t FindCharacters(std::string_view text, std::string_view needle);
