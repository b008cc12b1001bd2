// Walking Shift-JIS text a character at a time.
//
// A byte 81h-9Fh or E0h-FCh leads a double-byte character whose second
// byte (40h-7Eh, 80h-FCh) may be "\" or a letter, so every scan of a name
// steps over second bytes. Single bytes are ASCII (00h-7Fh) and half-width
// katakana (A1h-DFh); 80h, A0h and FDh-FFh form no character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sjis.h"

namespace lha {

using sjis::IsLeadByte;
using sjis::IsTrailByte;

// The length of the character that starts at text[i]: 2 for a lead byte
// followed by a second byte, else 1.
inline size_t CharacterLength(std::string_view text, size_t i) {
  return IsLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() &&
                 IsTrailByte(static_cast<uint8_t>(text[i + 1]))
             ? 2
             : 1;
}

// Calls visit(character) for each character, in order.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (size_t i = 0; i < text.size();) {
    size_t length = CharacterLength(text, i);
    visit(text.substr(i, length));
    i += length;
  }
}

// Whether every byte belongs to a well-formed character.
bool IsShiftJis(std::string_view text);

// Whether DOS text ends in a directory separator ("\" outside a
// double-byte character, or "/"), or is a drive alone ("A:").
bool NamesDirectory(std::string_view dos_text);

// ASCII letters upper-cased; double-byte characters unchanged.
std::string UpperAscii(std::string_view text);

// Whether a and b are the same text when ASCII letters are compared
// without regard to case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lha
