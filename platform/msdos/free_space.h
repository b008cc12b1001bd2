// Free-space figures from host block counts (platform/msdos only).
#pragma once

#include <cstdint>

#include "platform/msdos/drives.h"

namespace dos::host {

// The FreeSpace answer for a file system of `total_blocks` blocks of
// `block_size` bytes of which `free_blocks` are free to the user (drives.h
// tells how the counts are chosen).
FreeSpace FreeSpaceFromBlocks(uint64_t block_size, uint64_t free_blocks,
                              uint64_t total_blocks);

}  // namespace dos::host
