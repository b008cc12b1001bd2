// What each symbol is expected to cost, in 1/16 bit, for the parser's
// choice between literals and matches: taken from the code lengths of the
// block just built, with unseen symbols priced a little above the longest
// code of their tree so the parser may still try them.
#pragma once

#include <cstdint>

#include "lzh/src/encode/block.h"

namespace lzh::encode {

inline constexpr uint32_t kCostScale = 16;

struct CostModel {
  uint32_t literal[256];
  uint32_t length[kMaxMatch + 1];  // indices kMinMatch..kMaxMatch
  uint32_t offset_class[kMaxP];    // the P code and the extra bits

  uint32_t MatchCost(int length_value, uint32_t offset) const {
    return length[length_value] + offset_class[OffsetClass(offset)];
  }

  // A guess for data not seen yet: literals of 8.5 bits, lengths and
  // distance classes a few bits each.
  static CostModel Initial(const StreamFormat& format);
  static CostModel FromCode(const BlockCode& code,
                            const StreamFormat& format);
};

}  // namespace lzh::encode
