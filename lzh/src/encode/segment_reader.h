// Cuts the input into the segments the encoder packs independently. Each
// segment comes with the window before it (for matches across the
// boundary) and the look-ahead after it (a match may run past its end), in
// a buffer of its own:
//
//   [ history: up to window - 1 bytes | segment | look-ahead | padding ]
//     0                                start     end         data_end
//
// Segments are `segment_size` bytes long, the last one shorter, so where
// they fall depends only on the input. The reader keeps the CRC-16 and the
// count of the bytes it read.
#pragma once

#include <cstdint>
#include <vector>

#include "lzh/stream.h"

namespace lzh::encode {

struct Segment {
  std::vector<uint8_t> data;
  int32_t start = 0;
  int32_t end = 0;
  int32_t data_end = 0;
};

class SegmentReader {
 public:
  SegmentReader(ByteSource& source, int32_t history, int32_t segment_size,
                int32_t lookahead, int32_t padding);

  // Fills `segment` with the next one; false at the end of the input or on
  // a read failure (failed() tells).
  bool Next(Segment* segment);

  // True when Next() has nothing more to give (or failed).
  bool exhausted() const {
    return failed_ || (at_end_ && pending_.size() == history_held_);
  }
  bool failed() const { return failed_; }
  uint64_t bytes_read() const { return bytes_read_; }
  uint16_t crc() const { return crc_; }

 private:
  // Reads until `pending_` holds `want` bytes or the input ends.
  void FillTo(size_t want);

  ByteSource& source_;
  const int32_t history_, segment_size_, lookahead_, padding_;
  std::vector<uint8_t> pending_;  // history, then bytes not yet in a segment
  size_t history_held_ = 0;       // how many of pending_ are history
  bool at_end_ = false;
  bool failed_ = false;
  uint64_t bytes_read_ = 0;
  uint16_t crc_ = 0;
};

}  // namespace lzh::encode
