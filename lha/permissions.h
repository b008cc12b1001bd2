// Permission bits of members.
//
// Archivers on Unix store a file's mode in the 50h extended header (LHa
// for UNIX also in the fields it appends to a level-0 header): the file
// type and the permission bits rwxrwxrwx, set-user-id and the like. OS-9
// archivers store OS-9 attributes in the same places: owner read, write
// and execute in bits 0 to 2, public read, write and execute in bits 3
// to 5 (non-sharable and directory above them).
#pragma once

#include <cstdint>
#include <optional>

#include "lzh/header.h"

namespace lha {

// The permission bits rwxrwxrwx the member's header gives, OS-9's public
// rights standing for group and others; none when it gives none. Never
// set-user-id, set-group-id or sticky.
std::optional<uint16_t> MemberPermissions(const lzh::MemberHeader& header);

// What a member of a file or directory with the permission bits `bits`
// stores: the Unix file type, as Unix archivers write it and peers read
// it, and rwxrwxrwx alone.
uint16_t UnixModeOf(bool directory, uint16_t bits);

}  // namespace lha
