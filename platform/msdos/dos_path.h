// DOS path text: drive letter, separators and name parts (platform/msdos
// only).
//
// A DOS path is Shift-JIS: a byte 81h-9Fh or E0h-FCh starts a double-byte
// character whose second byte may be 5Ch ('\') or a letter, so every scan
// here steps over second bytes. Both '\' and '/' separate parts, as MS-DOS
// accepts both; empty parts ("A\\B") are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sjis.h"

namespace dos::host {

using sjis::IsLeadByte;
using sjis::IsTrailByte;

struct DosPath {
  int drive = -1;                  // 0 = A:, -1 when the path names no drive
  bool absolute = false;           // the parts start at the root
  std::vector<std::string> parts;  // as written, "." and ".." included
};

// Splits a path into drive, root flag and parts. False for an empty path.
bool ParseDosPath(std::string_view path, DosPath* out);

// ASCII letters upper-cased, second bytes of double-byte characters kept.
std::string UpperCaseDos(std::string_view text);

// A name part as MS-DOS compares it: upper-cased, trailing dots and blanks
// dropped ("readme." names README); "." and ".." stay as they are.
std::string CanonicalPart(std::string_view part);

// The same without the upper-casing: the form a new host name takes.
std::string TrimmedPart(std::string_view part);

// Whether a part may name a new file or directory: not empty, not "." or
// "..", no control characters and no wildcards, valid Shift-JIS.
bool IsCreatableName(std::string_view part);

}  // namespace dos::host
