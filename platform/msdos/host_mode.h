// Permission bits as the host gives them to what the programs make
// (platform/msdos only).
#pragma once

#include <sys/types.h>

namespace dos::host {

// The permission bits rwxrwxrwx of `bits` that the process's umask lets
// through: never set-user-id, set-group-id or sticky. The umask is read
// once; the programs never change it.
mode_t WithinUmask(mode_t bits);

}  // namespace dos::host
