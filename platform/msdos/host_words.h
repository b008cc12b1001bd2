// The words of a program's command line as MS-DOS would hand them over.
//
// The host passes UTF-8, and a user may name a place by its host path; the
// programs work with Shift-JIS DOS text. A word that is not UTF-8 is taken
// as Shift-JIS already.
//
// A word that names a place (a file, a directory, a pattern) is a host path
// when it begins with "/", and also when Shift-JIS cannot spell it (a host
// name relative to the working directory, "😀 notes/"): it becomes the DOS
// path of that place on the drive holding it, its existing parts as their
// DOS names, a last part that does not exist yet (a new file, wildcards) as
// typed, a trailing "/" as a trailing "\". Any other word ("A:\DOC\*.*",
// "日記.lzh", "OUT/") is DOS text as it stands, a final separator included.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The Shift-JIS form of a word as it stands (a switch, a member name).
// False when a character has no Shift-JIS form ("?" then stands in for it).
bool DosTextOf(std::string_view host_word, std::string* dos_text);

// The DOS form of a word that names a place. False when a host path lies
// on no mapped drive, or when a character that has to be kept as typed has
// no Shift-JIS form ("?" then stands in for it; a relative word is then
// given as it stands).
bool DosWordOf(std::string_view host_word, std::string* dos_word);

// Whether the word is a host path (as DosWordOf takes one) that lies on no
// mapped drive: why a place that may well exist has no DOS form.
bool LiesOnNoDrive(std::string_view host_word);

}  // namespace dos
