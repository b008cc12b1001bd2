// Listing: the commands l and v.
//
// One line per member named (all when none is named), with the path last
// so that long and Japanese names never push the columns about:
//
//    Original     Packed  Ratio  Date       Time      Name
//   ---------- ---------- ------ ---------- -------- --------------------
//        18092       7004  38.7% 1996-12-11 09:05:10 GPL-2
//
// v adds the attributes, the method, the CRC, the header level and the
// OS id before the name. A symbolic link shows as "name -> target".
#pragma once

#include "lha/command_line.h"

namespace lha {

// Runs l or v; answers the exit status.
int ListMembers(const CommandLine& command_line);

}  // namespace lha
