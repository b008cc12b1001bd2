#include "dirbrowser/name_text.h"

#include <cstring>

namespace zav {

uint8_t UpperCaseCountWild(char* text) {
  uint8_t wildcards = 0;
  for (size_t n; (n = CharLength(text)) != 0; text += n) {
    if (n != 1) continue;
    if (*text >= 'a' && *text <= 'z') *text -= 'a' - 'A';
    if (*text == '*' || *text == '?') ++wildcards;
  }
  return wildcards;
}

bool HasLzhExtension(const char* name) {
  int dot = FindFirstChar(name, '.');
  return dot != 0 && std::strncmp(name + dot, "LZH", 3) == 0;
}

}  // namespace zav
