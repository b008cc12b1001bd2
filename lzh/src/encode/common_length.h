// How many bytes two places of the buffer have in common, eight at a time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lzh::encode {

// The length of the common prefix of `a` and `b`, counted from `start`
// (the first `start` bytes are known equal) up to `limit`. Reads up to 7
// bytes past `limit`, which the buffer's padding allows.
inline int CommonLength(const uint8_t* a, const uint8_t* b, int start,
                        int limit) {
  int len = start;
  while (len < limit) {
    uint64_t x, y;
    std::memcpy(&x, a + len, 8);
    std::memcpy(&y, b + len, 8);
    if (x != y) {
      return std::min(len + (std::countr_zero(x ^ y) >> 3), limit);
    }
    len += 8;
  }
  return limit;
}

}  // namespace lzh::encode
