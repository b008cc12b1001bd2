// Command-line words as the archiver uses them: Shift-JIS DOS text.
//
// The host hands lha its arguments as UTF-8 (a terminal, a shell script,
// zav's runner); everything inside lha is Shift-JIS, as on MS-DOS. A word
// that is not UTF-8 is taken as Shift-JIS already. A path may also be a
// host path: one that starts with "/" is looked up on the drive holding
// it (D: reaches the whole host), and a relative one that Shift-JIS cannot
// spell is found through its host name.
#pragma once

#include <string>
#include <string_view>

namespace lha {

// The Shift-JIS form of a word; false when a character has no Shift-JIS
// form (it then reads as "?").
bool ShiftJisOf(std::string_view word, std::string* out);

// Whether the text ends in a directory separator ("\" outside a
// double-byte character, or "/"), or is a drive alone ("A:").
bool NamesDirectory(std::string_view dos_text);

// The DOS path named by a path word (file, directory or archive). A
// directory keeps its final separator. False when the word names no place
// on a mapped drive.
bool DosPathOfWord(std::string_view word, std::string* dos_path);

}  // namespace lha
