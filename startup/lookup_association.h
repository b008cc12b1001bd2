// Opening a file by its extension: the command line for a file name from
// the association table.
#pragma once

namespace zav {

inline constexpr int kLookupCancelled = 0x1B;

// Puts the command line for the file name into InputBuffer (PutCommandLine:
// the name is the line's file): the first command of the record for the
// name's extension (upper-cased, first three bytes), or the pager
// (HostPager) when there is none, followed by a space and the name. With
// SHIFT held a record's several commands are offered in a menu, and the
// line is offered for editing. Returns the wait flag (1 when the command
// began with "!", which is dropped; the pager's own pause) or
// kLookupCancelled, also when the line would not fit InputBuffer (message
// 7 is shown then).
int LookupAssociation(const char* name);

}  // namespace zav
