// Which members a name on the command line (or in a response file) means.
//
// A name is a member path with "\" or "/" between directories; a leading
// one stands for the archive's root and is ignored. "*" stands for any run
// of characters within one part of the path, "?" for one character, and
// "*.*" for any name, as on MS-DOS. Letters match without regard to case.
// With full paths (the p switch) a name means the whole member path; so
// does a name that holds a directory. Otherwise a bare name means members
// of that name in every directory.
#pragma once

#include <string>
#include <string_view>

namespace lha {

// The name in the form it is matched in: "/" separators, no leading one.
std::string NormalMemberName(std::string_view name);

// Whether the normal name (see above) means the member at `path`.
bool MemberMatches(std::string_view normal_name, std::string_view path,
                   bool full_paths);

// Whether a name holds a wildcard.
bool HasWildcards(std::string_view name);

}  // namespace lha
