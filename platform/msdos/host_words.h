// The words of a program's command line as MS-DOS would hand them over.
//
// The host passes UTF-8, and a user may name a place by its host path; the
// programs work with Shift-JIS DOS text. A word that begins with "/" is a
// host path: it becomes the DOS path of that place on the drive holding it,
// its last part kept as typed when it holds wildcards or does not exist yet,
// a trailing "/" kept as a trailing "\". Any other word is converted to
// Shift-JIS as it stands; a word that is not UTF-8 is taken as Shift-JIS
// already.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The DOS form of one word. False when a host path lies on no mapped drive
// or a character has no Shift-JIS form ("?" then stands in for it).
bool DosWordOf(std::string_view host_word, std::string* dos_word);

}  // namespace dos
