// How the member commands name members to LHA, and under which name a
// member is opened in the work folder.
//
// A command acts on the marked members, or on the member under the cursor
// when none is marked. LHA gets each by the path its header stores: a
// record whose path on screen is not the stored one (flag 01h: cut to fit,
// control bytes shown as '_') is read back from the archive, so LHA is
// never handed a cut name. A leading "/" goes over as "\", the other
// separators stay "/". A path that starts with "-", "@" or a drive's
// "X:\", or is blank, gets a "\" in front (a root LHA ignores): standing
// alone on LHA's command line it would be read as switches or a response
// file's name, skipped, or handed over as a host path, and LHA would act
// on every member, on the names of some file, or on none.
//
// LHA takes "*" and "?" in a name as wildcards and matches letters without
// regard to case, and a response file holds one name a line. So a path LHA
// would not take for exactly that member is refused, with a report naming
// the member, instead of being handed over:
//   - a path holding a control byte (a line end cannot stand in a response
//     file, and LHA would write the member under another name);
//   - a path holding "*" or "?";
//   - a path that another member of the archive has too, apart from the
//     case of its letters, unless that one is a member of the command as
//     well: LHA would delete or extract both (extracted, the one first in
//     the archive takes the name in the target, the other gets an alias).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_entry.h"

namespace zav {

// The indexes of the marked shown records in list order, or the cursor's
// when none is marked.
std::vector<uint32_t> CommandMembers();

// The member's argument for LHA; false when it is refused (above) or its
// header can no longer be read.
bool MemberArgument(const ArchiveEntry& entry, std::string* argument);

// The arguments of the command's members in list order. False after a
// report on the screen that names every member refused (the Short header,
// one line a member, the any-key pop-up); nothing is handed to LHA then.
bool NameCommandMembers(bool deleting, std::vector<std::string>* arguments);

// Whether LHA, handed the member's argument, would take another member
// of the archive along (the rule above).
bool SharesPathWithAnother(uint32_t index, const std::string& argument);

// The plain file name a member is opened under in the work folder: the
// last part of its stored path. False when that is no plain file name
// (empty, "." or "..", a control byte, one of \ / : * ? " < > |, or a
// trailing dot or blank, which LHA would change): such a member is not
// opened, so nothing outside the work folder is ever named.
bool WorkFileNameOf(const ArchiveEntry& entry, std::string* name);

}  // namespace zav
