// Extracting and testing: the commands e, x and t.
//
// The members named (all when none is named) are unpacked, their sizes
// and CRCs checked, and written below the target directory (the current
// one when none is given), made when missing: with their stored
// directories when x is given (or the command is x), else under their
// names alone. A member is written to a file of its own first (a new file,
// or a file beside the one it replaces) and kept only when it checked
// out. What its header holds is restored: the time, to the second (see
// time_stamp.h), the Unix permissions within the umask (permissions.h),
// and with a the read-only attribute; directory members get their time
// and permissions once everything in the run is written.
//
// Nothing is ever written outside the target: drive letters, a leading
// "/" and empty parts are dropped from member paths, a ".." part refuses
// the member, and so does a symbolic link met on the way (members that
// are links are not made either).
//
// An existing file: with c replaced whatever its time; otherwise kept
// when it is newer than the member, else replaced when m is given and
// asked about when not (Yes, No, All; no answer keeps the file).
#pragma once

#include "lha/command_line.h"

namespace lha {

// Runs e, x or t; answers the exit status.
int ExtractMembers(const CommandLine& command_line);

}  // namespace lha
