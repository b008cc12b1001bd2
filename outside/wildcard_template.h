// Wildcard templates: a name or a pattern as 11 bytes, compared position
// by position.
//
//   bytes 0-7   the name part: the characters from the start of the text,
//               one a byte; a "." makes the rest of the part blanks, the
//               end of the text makes it 0, a "*" makes it "?"
//   bytes 8-10  the extension: the characters after the first ".", one a
//               byte; a "*" makes the rest "?", the end of the text 0;
//               all 0 without a "."
//
// A pattern matches a name when at every position the pattern holds "?" or
// both hold the same byte; equal zero bytes end the comparison with a
// match. So "*.*" matches every name, "*" the names without an extension,
// A?C.TXT names such as ABC.TXT, and a pattern without wildcards that name
// only. Double-byte characters take their two bytes; a second byte is
// never taken for a "." or a "*".
#pragma once

#include <cstdint>

namespace zav {

inline constexpr int kTemplateSize = 11;

void WildcardTemplate(const char* text, uint8_t out[kTemplateSize]);

bool TemplateMatches(const uint8_t pattern[kTemplateSize],
                     const uint8_t name[kTemplateSize]);

}  // namespace zav
