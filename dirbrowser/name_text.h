// Shift-JIS-aware helpers for names and paths of the directory list. A
// byte that starts a double-byte character takes the byte after it along,
// so a second byte is never taken for a backslash, a dot, a wildcard or a
// letter. FindFirstChar and FindLastChar, which every subsystem uses, are
// in console/kanji_text.h.
#pragma once

#include <cstdint>

#include "console/kanji_text.h"

namespace zav {

// Upper-cases the ASCII letters in place and answers the number of '*'
// and '?' characters.
uint8_t UpperCaseCountWild(char* text);

// Lower-cases the ASCII letters in place (names shown with CRT_KO on).
inline void LowerCaseName(char* text) { LowerCaseAscii(text); }

// True when the name's first '.' is followed by "LZH" (whatever follows).
bool HasLzhExtension(const char* name);

}  // namespace zav
