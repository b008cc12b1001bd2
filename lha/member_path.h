// Member paths as lha handles them: Shift-JIS text with "/" between the
// directories, whatever the archiver stored ("\" in level 0, FFh in the
// directory headers of levels 1 and 2).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lzh/header.h"

namespace lha {

// The member's path in Shift-JIS. Where the header has the path in
// Unicode (lzh::MemberHeader::unicode_path) that is taken. Otherwise:
// MS-DOS archivers stored Shift-JIS, which is kept as it is; archivers on
// Unix mostly stored UTF-8, which is converted (a character Shift-JIS
// lacks reads as "?"), and older ones EUC-JP, which is converted when the
// bytes are no Shift-JIS that code page 932 can read. Bytes that are none of
// these (Latin-1) are kept; Shown() and SafeParts() deal with them.
std::string MemberPathText(const lzh::MemberHeader& header);

// The last part of a path (after its last "/").
std::string_view FileNamePart(std::string_view path);

// The parts under which a member is written below the target directory,
// made safe: a drive letter, a leading "/" and empty or "." parts are
// dropped; trailing dots and blanks are dropped as MS-DOS drops them;
// control characters, characters MS-DOS forbids in names and bytes that
// form no character become "_". False (and no parts) when a part is ".."
// (also once its trailing dots and blanks are gone), or nothing is left:
// such a member is not written at all.
bool SafeParts(std::string_view member_path, std::vector<std::string>* parts);

// Whether SafeParts takes the path as it is: printable ASCII without the
// characters MS-DOS forbids, no empty part, none ending in a dot or a
// blank ("." and ".." included). Most paths are; they need no parts made.
bool IsPlainPath(std::string_view member_path);

}  // namespace lha
