// LArc's methods (-lzs-, -lz5-) name a match by its absolute position in
// the archiver's ring buffer, not by its distance. The ring's writing
// starts `kFirstWrite` bytes in; counting the bytes written turns a ring
// position into the distance back from the next byte (1 to kRing: the
// position about to be written stands for the byte a whole ring back).
#pragma once

#include <cstdint>

namespace lzh::internal {

template <uint32_t kRing, uint32_t kFirstWrite>
class RingPosition {
 public:
  static_assert((kRing & (kRing - 1)) == 0, "the ring is a power of two");

  uint32_t DistanceTo(uint32_t position) const {
    uint32_t distance = (kFirstWrite + written_ - position) % kRing;
    return distance == 0 ? kRing : distance;
  }
  // The count wraps at 2^32, a multiple of the ring size.
  void Advance(uint32_t bytes) { written_ += bytes; }

 private:
  uint32_t written_ = 0;
};

}  // namespace lzh::internal
