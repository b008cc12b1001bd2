#include "lzh/src/encode/segment_reader.h"

#include <algorithm>
#include <cstring>

#include "lzh/crc16.h"

namespace lzh::encode {

SegmentReader::SegmentReader(ByteSource& source, int32_t history,
                             int32_t segment_size, int32_t lookahead,
                             int32_t padding)
    : source_(source),
      history_(history),
      segment_size_(segment_size),
      lookahead_(lookahead),
      padding_(padding) {}

void SegmentReader::FillTo(size_t want) {
  while (!at_end_ && pending_.size() < want) {
    const size_t have = pending_.size();
    pending_.resize(want);
    const size_t got = source_.Read(pending_.data() + have, want - have);
    pending_.resize(have + got);
    if (got == 0) {
      at_end_ = true;
      failed_ = source_.Failed();
      break;
    }
    crc_ = Crc16Update(crc_, pending_.data() + have, got);
    bytes_read_ += got;
  }
}

bool SegmentReader::Next(Segment* segment) {
  FillTo(history_held_ + segment_size_ + lookahead_);
  const size_t fresh = pending_.size() - history_held_;
  if (failed_ || fresh == 0) return false;
  const size_t length = std::min<size_t>(fresh, segment_size_);
  const size_t end = history_held_ + length;
  const size_t data_end = std::min<size_t>(pending_.size(), end + lookahead_);
  segment->data.resize(data_end + padding_);
  std::memcpy(segment->data.data(), pending_.data(), data_end);
  std::memset(segment->data.data() + data_end, 0, padding_);
  segment->start = static_cast<int32_t>(history_held_);
  segment->end = static_cast<int32_t>(end);
  segment->data_end = static_cast<int32_t>(data_end);
  // The last window's worth before the next segment stays as its history.
  const size_t keep = std::min<size_t>(end, history_);
  pending_.erase(pending_.begin(), pending_.begin() + (end - keep));
  history_held_ = keep;
  return true;
}

}  // namespace lzh::encode
