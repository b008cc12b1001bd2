// Shift-JIS scanning rules shared by every routine that looks into a name,
// a path or a line of text: a byte 81h-9Fh or E0h-FCh starts a double-byte
// character, and the byte after it is never taken for a backslash, a dot or
// a letter. A lead byte directly before the terminating NUL counts as one
// byte on its own, so no scan runs past the end of a string.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sjis.h"

namespace zav {

using sjis::IsLeadByte;

// Bytes taken by the character that starts at text (1 or 2; 0 at the NUL).
size_t CharLength(const char* text);

// Upper- or lower-cases the ASCII letters of a NUL-terminated text in
// place; second bytes of double-byte characters stay as they are.
void UpperCaseAscii(char* text);
void LowerCaseAscii(char* text);

// The 1-based byte position of the first / last occurrence of the one-byte
// character c, 0 when there is none (a double-byte character counts 2).
int FindFirstChar(const char* text, char c);
int FindLastChar(const char* text, char c);

// Cuts the text to at most max bytes; when the cut would split a
// double-byte character its lead byte goes too. Returns the new length.
size_t CutWithoutSplitting(char* text, size_t max);

// How many of the first `length` bytes of text (NUL or not) fit in max
// bytes without splitting a double-byte character.
size_t FitWithoutSplitting(const char* text, size_t length, size_t max);

// Copies at most max bytes of from into to (which holds max + 1 bytes),
// cut as CutWithoutSplitting cuts, and NUL-terminates it.
size_t CopyWithoutSplitting(char* to, const char* from, size_t max);

}  // namespace zav
