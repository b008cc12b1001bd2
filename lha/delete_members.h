// Deleting: the command d. The members named are removed; every other
// member keeps its header and data bytes, copied unchanged and in order
// into a new archive that is renamed over the old one once it is complete
// and on the disk. An archive left without members is deleted.
#pragma once

#include "lha/command_line.h"

namespace lha {

// Runs d; answers the exit status.
int DeleteMembers(const CommandLine& command_line);

}  // namespace lha
