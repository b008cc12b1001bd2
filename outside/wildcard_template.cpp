#include "outside/wildcard_template.h"

#include "console/kanji_text.h"

namespace zav {
namespace {

constexpr int kNameBytes = 8;

// Fills out[from, to) from text up to `stop` (a "." ends the name part;
// nothing ends the extension but the end of the text). Answers where the
// text was left: at the "." that ended the part, or at its end.
const char* FillPart(const char* text, uint8_t* out, int size, bool name) {
  int i = 0;
  while (i < size) {
    char c = *text;
    if (c == '\0') break;
    if (name && c == '.') {
      while (i < size) out[i++] = ' ';
      return text;
    }
    if (c == '*') {
      while (i < size) out[i++] = '?';
      break;
    }
    size_t length = CharLength(text);
    for (size_t k = 0; k < length && i < size; ++k)
      out[i++] = static_cast<uint8_t>(text[k]);
    text += length;
  }
  while (i < size) out[i++] = 0;
  // The name part was filled: the text goes on to its first ".".
  while (name && *text != '\0' && *text != '.') text += CharLength(text);
  return text;
}

}  // namespace

void WildcardTemplate(const char* text, uint8_t out[kTemplateSize]) {
  const char* rest = FillPart(text, out, kNameBytes, true);
  if (*rest == '.')
    FillPart(rest + 1, out + kNameBytes, kTemplateSize - kNameBytes, false);
  else
    for (int i = kNameBytes; i < kTemplateSize; ++i) out[i] = 0;
}

bool TemplateMatches(const uint8_t pattern[kTemplateSize],
                     const uint8_t name[kTemplateSize]) {
  for (int i = 0; i < kTemplateSize; ++i) {
    if (pattern[i] == '?') continue;
    if (pattern[i] != name[i]) return false;
    if (pattern[i] == 0) return true;
  }
  return true;
}

}  // namespace zav
