// Packing: the commands a (add), u (update), m (move) and f (freshen).
//
// A file whose stored path equals a member's (letters in any case)
// replaces that member in its place; other files are added at the end.
//   a, m  replace a member unless it is newer than the file;
//   u     replace a member only when the file is newer; add the rest;
//   f     replace a member only when the file is newer; add nothing.
// With c every named file replaces its member, whatever the times.
//
// The new archive is written beside the old one and renamed over it only
// when it is complete and on the disk, so a failure or a crash at any
// moment leaves the old archive or the new one. Members kept are copied
// byte for byte. With m the files are deleted afterwards, and only those
// whose members were written.
#pragma once

#include "lha/command_line.h"

namespace lha {

// Runs a pack command; answers the exit status.
int PackFiles(const CommandLine& command_line);

}  // namespace lha
