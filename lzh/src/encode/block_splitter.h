// Where to end the Huffman blocks of a parsed chunk. A block pays for its
// trees but codes its own statistics; the splitter cuts the symbol run on a
// grid and picks the cheapest sequence of blocks by dynamic programming
// over estimated sizes (entropy of each tree plus a charge per used code).
#pragma once

#include <cstddef>
#include <vector>

#include "lzh/src/encode/block.h"

namespace lzh::encode {

// Ends (exclusive symbol indices, the last one `count`) of the blocks to
// write; each block holds 1..kMaxBlockSymbols symbols. Empty for count 0.
std::vector<size_t> SplitBlocks(const Symbol* symbols, size_t count);

}  // namespace lzh::encode
