// Shift-JIS-aware helpers for names and paths of the directory list. A
// byte that starts a double-byte character takes the byte after it along,
// so a second byte is never taken for a backslash, a dot, a wildcard or a
// letter.
#pragma once

#include <cstdint>

#include "console/kanji_text.h"

namespace zav {

// Upper-cases the ASCII letters in place and answers the number of '*'
// and '?' characters.
uint8_t UpperCaseCountWild(char* text);

// Lower-cases the ASCII letters in place (names shown with CRT_KO on).
inline void LowerCaseName(char* text) { LowerCaseAscii(text); }

// The 1-based byte position of the first / last occurrence of the one-byte
// character c, 0 when there is none.
int FindFirstChar(const char* text, char c);
int FindLastChar(const char* text, char c);

// True when the name's first '.' is followed by "LZH" (whatever follows).
bool HasLzhExtension(const char* name);

}  // namespace zav
