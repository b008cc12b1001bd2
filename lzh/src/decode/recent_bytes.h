// PMarc's literals name a byte by how recently it was last written: the
// 256 byte values in a circular list, most recent first, each moved to the
// front whenever it is written (by a literal or a match alike).
//
// Before any output the order is 20h-7Fh, 00h-1Fh, A0h-DFh, 80h-9Fh,
// E0h-FFh (text first). older_[b] and newer_[b] link the list; from the
// most recent byte, the newer side wraps round to the oldest.
#pragma once

#include <cstdint>

namespace lzh::internal {

class RecentBytes {
 public:
  RecentBytes() {
    constexpr uint8_t kRuns[][2] = {
        {0x20, 0x7F}, {0x00, 0x1F}, {0xA0, 0xDF}, {0x80, 0x9F}, {0xE0, 0xFF}};
    uint8_t order[256];
    int n = 0;
    for (const auto& run : kRuns) {
      for (int b = run[0]; b <= run[1]; ++b)
        order[n++] = static_cast<uint8_t>(b);
    }
    for (int i = 0; i < 256; ++i) {
      older_[order[i]] = order[(i + 1) % 256];
      newer_[order[(i + 1) % 256]] = order[i];
    }
    head_ = order[0];
  }

  // The byte `n` places back from the most recent one (0: that one).
  uint8_t Nth(unsigned n) const {
    uint8_t b = head_;
    if (n < 128) {
      while (n-- > 0) b = older_[b];
    } else {
      for (n = 256 - n; n > 0; --n) b = newer_[b];
    }
    return b;
  }

  void MoveToFront(uint8_t b) {
    if (b == head_) return;
    newer_[older_[b]] = newer_[b];
    older_[newer_[b]] = older_[b];
    uint8_t oldest = newer_[head_];
    older_[b] = head_;
    newer_[b] = oldest;
    older_[oldest] = b;
    newer_[head_] = b;
    head_ = b;
  }

  void MoveToFront(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) MoveToFront(bytes[i]);
  }

 private:
  uint8_t older_[256];
  uint8_t newer_[256];
  uint8_t head_;
};

}  // namespace lzh::internal
