/*
 * Tests, compares and upper-cases Shift-JIS names, stepping by CharacterLength so that the second
 * byte of a double-byte character is not taken for a letter or a separator.
 */
#include "lha/shift_jis_text.h"

namespace lha {
namespace {

char UpperByte(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

bool IsShiftJis(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    size_t length = CharacterLength(text, i);
    // A lead byte with length 1 has no valid second byte after it, for example 83h at the end of
    // the text.
    if (length == 1 &&
        (IsLeadByte(byte) || byte == 0x80 || byte == 0xA0 || byte >= 0xFD)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool NamesDirectory(std::string_view dos_text) {
  if (dos_text.size() == 2 && dos_text[1] == ':') return true;
  bool separator_last = false;
  // Each visit overwrites the flag, so the last character decides; 83h 5Ch arrives as two bytes
  // and does not equal "\".
  ForEachCharacter(dos_text, [&](std::string_view character) {
    separator_last = character == "\\" || character == "/";
  });
  return separator_last;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); i += CharacterLength(out, i)) {
    out[i] = UpperByte(out[i]);
  }
  return out;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    size_t length = CharacterLength(a, i);
    if (length == 2 ? a.substr(i, 2) != b.substr(i, 2)
                    : UpperByte(a[i]) != UpperByte(b[i])) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace lha
