// The host name behind an entry of the list. Every host name shows as an
// upper-case 8.3 DOS name; a name that does not fit (long, or with
// characters Shift-JIS cannot hold) shows as an alias such as
// "AVERYL~1.MAR", which a Linux user cannot tell apart from others.
#pragma once

#include <string>

#include "dirbrowser/file_entry.h"

namespace zav {

// The host name of entry `entry` of the listed directory, in Shift-JIS
// ('?' for what it cannot hold), when the list shows an alias in its
// place; "" when the DOS name is the host name itself (upper-cased), for
// the parent entry, and when the entry cannot be found.
std::string AliasedHostName(const FileEntry& entry);

// The name under which the archiver stores entry `entry` (a file of the
// listed directory) as a member: its host name where Shift-JIS can spell
// it ("a long name.txt", "readme.txt"), else its DOS name.
std::string StoredMemberName(const FileEntry& entry);

}  // namespace zav
