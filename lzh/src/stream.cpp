#include "lzh/stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lzh {

size_t MemorySource::Read(uint8_t* out, size_t size) {
  size_t count = std::min(size, bytes_.size() - position_);
  if (count != 0) std::memcpy(out, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

bool MemorySource::Seek(uint64_t position) {
  if (position > bytes_.size()) return false;
  position_ = static_cast<size_t>(position);
  return true;
}

bool MemorySink::Write(const uint8_t* data, size_t size) {
  if (size == 0) return true;
  size_t end = position_ + size;
  if (end > bytes_.size()) bytes_.resize(end);
  std::memcpy(bytes_.data() + position_, data, size);
  position_ = end;
  return true;
}

bool MemorySink::Seek(uint64_t position) {
  if (position > bytes_.size()) return false;
  position_ = static_cast<size_t>(position);
  return true;
}

size_t SliceSource::Read(uint8_t* out, size_t size) {
  // A slice that reaches past the source's end ends early: a truncated
  // file, not a failure.
  if (failed_ || position_ >= end_ || position_ >= source_->Size()) return 0;
  size = static_cast<size_t>(std::min<uint64_t>(size, end_ - position_));
  if (source_->Tell() != position_ && !source_->Seek(position_)) {
    failed_ = true;
    return 0;
  }
  size_t got = source_->Read(out, size);
  position_ += got;
  if (got < size && source_->Failed()) failed_ = true;
  return got;
}

bool ReadAll(ByteSource& source, std::vector<uint8_t>* out, size_t limit) {
  out->clear();
  uint8_t chunk[16384];
  for (;;) {
    size_t got = source.Read(chunk, sizeof chunk);
    if (got == 0) return !source.Failed();
    if (got > limit - out->size()) return false;
    out->insert(out->end(), chunk, chunk + got);
  }
}

}  // namespace lzh
