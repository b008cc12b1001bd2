// The fast parse: at each position the longest match from the hash chains,
// kept unless a literal followed by the next position's match is cheaper
// under the cost model (lazy matching, priced). Positions inside a chosen
// match are only inserted into the chains.
#pragma once

#include <cstdint>
#include <vector>

#include "lzh/src/encode/block.h"
#include "lzh/src/encode/cost_model.h"
#include "lzh/src/encode/hash_chains.h"
#include "lzh/src/encode/parser.h"

namespace lzh::encode {

// Parses positions [start, end) of `buf` (data up to `data_end`) into
// `out`, inserting each of them into `chains`.
void LazyParse(HashChains& chains, const uint8_t* buf, int32_t start,
               int32_t end, int32_t data_end, const ParseEffort& effort,
               const CostModel& model, std::vector<Symbol>* out);

}  // namespace lzh::encode
