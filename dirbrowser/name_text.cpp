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

int FindFirstChar(const char* text, char c) {
  for (size_t at = 0, n; (n = CharLength(text + at)) != 0; at += n)
    if (n == 1 && text[at] == c) return static_cast<int>(at) + 1;
  return 0;
}

int FindLastChar(const char* text, char c) {
  int found = 0;
  for (size_t at = 0, n; (n = CharLength(text + at)) != 0; at += n)
    if (n == 1 && text[at] == c) found = static_cast<int>(at) + 1;
  return found;
}

bool HasLzhExtension(const char* name) {
  int dot = FindFirstChar(name, '.');
  return dot != 0 && std::strncmp(name + dot, "LZH", 3) == 0;
}

}  // namespace zav
