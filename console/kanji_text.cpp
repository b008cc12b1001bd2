#include "console/kanji_text.h"

#include <cstring>

namespace zav {

size_t CharLength(const char* text) {
  if (text[0] == '\0') return 0;
  return IsLeadByte(static_cast<uint8_t>(text[0])) && text[1] != '\0' ? 2 : 1;
}

void UpperCaseAscii(char* text) {
  for (size_t n; (n = CharLength(text)) != 0; text += n)
    if (n == 1 && *text >= 'a' && *text <= 'z') *text -= 'a' - 'A';
}

void LowerCaseAscii(char* text) {
  for (size_t n; (n = CharLength(text)) != 0; text += n)
    if (n == 1 && *text >= 'A' && *text <= 'Z') *text += 'a' - 'A';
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

namespace {

// How many bytes of the NUL-terminated text fit in max bytes without
// splitting a double-byte character.
size_t FittingBytes(const char* text, size_t max) {
  size_t at = 0;
  for (size_t n; (n = CharLength(text + at)) != 0 && at + n <= max; at += n) {
  }
  return at;
}

}  // namespace

size_t CutWithoutSplitting(char* text, size_t max) {
  size_t at = FittingBytes(text, max);
  text[at] = '\0';
  return at;
}

size_t FitWithoutSplitting(const char* text, size_t length, size_t max) {
  if (length <= max) return length;
  size_t at = 0;
  while (at < max) {
    size_t n = IsLeadByte(static_cast<uint8_t>(text[at])) ? 2 : 1;
    if (at + n > max) break;
    at += n;
  }
  return at;
}

size_t CopyWithoutSplitting(char* to, const char* from, size_t max) {
  size_t at = FittingBytes(from, max);
  std::memcpy(to, from, at);
  to[at] = '\0';
  return at;
}

}  // namespace zav
