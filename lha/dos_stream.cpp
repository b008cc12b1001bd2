#include "lha/dos_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/msdos/files.h"

namespace lha {
namespace {

constexpr size_t kSourceBuffer = 256 * 1024;
// A read after a jump: enough for a member header and what follows it.
constexpr size_t kJumpRead = 16 * 1024;
constexpr size_t kSinkBuffer = 256 * 1024;

bool ReadExactly(int handle, uint64_t position, uint8_t* out, size_t size) {
  if (dos::Seek(handle, static_cast<int64_t>(position), dos::kFromStart) < 0) {
    return false;
  }
  while (size > 0) {
    long got = dos::Read(handle, out, size);
    if (got <= 0) return false;
    out += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

DosFileSource::DosFileSource(int handle) : handle_(handle) {
  int64_t end = dos::Seek(handle_, 0, dos::kFromEnd);
  if (end < 0) {
    failed_ = true;
  } else {
    size_ = static_cast<uint64_t>(end);
  }
}

DosFileSource::~DosFileSource() { dos::Close(handle_); }

bool DosFileSource::Seek(uint64_t position) {
  if (position > size_) return false;
  position_ = position;
  return true;
}

bool DosFileSource::Fill(uint64_t position, size_t length) {
  if (buffer_.size() < kSourceBuffer) buffer_.resize(kSourceBuffer);
  length = static_cast<size_t>(std::min<uint64_t>(length, size_ - position));
  window_start_ = position;
  window_length_ = 0;
  if (!ReadExactly(handle_, position, buffer_.data(), length)) {
    failed_ = true;
    return false;
  }
  window_length_ = length;
  return true;
}

size_t DosFileSource::Read(uint8_t* out, size_t size) {
  if (failed_) return 0;
  size = static_cast<size_t>(std::min<uint64_t>(size, size_ - position_));
  size_t done = 0;
  while (done < size) {
    uint64_t window_end = window_start_ + window_length_;
    if (position_ >= window_start_ && position_ < window_end) {
      size_t offset = static_cast<size_t>(position_ - window_start_);
      size_t count = std::min(size - done, window_length_ - offset);
      std::memcpy(out + done, buffer_.data() + offset, count);
      done += count;
      position_ += count;
      continue;
    }
    size_t left = size - done;
    if (left >= kSourceBuffer) {
      if (!ReadExactly(handle_, position_, out + done, left)) {
        failed_ = true;
        return done;
      }
      position_ += left;
      return size;
    }
    // Reading on from the window (or close behind it) is a scan: take a
    // whole buffer. After a jump take a little, as a member header needs.
    bool scanning =
        position_ >= window_end && position_ - window_end < kSourceBuffer;
    if (!Fill(position_,
              std::max(left, scanning ? kSourceBuffer : kJumpRead))) {
      return done;
    }
  }
  return done;
}

DosFileSink::DosFileSink(int handle) : handle_(handle) {
  int64_t at = dos::Seek(handle_, 0, dos::kFromCurrent);
  if (at < 0) {
    failed_ = true;
  } else {
    position_ = end_ = static_cast<uint64_t>(at);
  }
}

bool DosFileSink::WriteOut(const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    long wrote = dos::Write(handle_, data + done, size - done);
    if (wrote <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  position_ += size;
  end_ = std::max(end_, position_);
  return true;
}

bool DosFileSink::Flush() {
  if (failed_) return false;
  bool wrote = WriteOut(pending_.data(), pending_.size());
  pending_.clear();
  return wrote;
}

bool DosFileSink::Write(const uint8_t* data, size_t size) {
  if (failed_) return false;
  if (pending_.size() + size > kSinkBuffer && !Flush()) return false;
  if (size >= kSinkBuffer) return WriteOut(data, size);
  pending_.insert(pending_.end(), data, data + size);
  return true;
}

bool DosFileSink::Seek(uint64_t position) {
  if (!Flush() || position > end_) return false;
  if (dos::Seek(handle_, static_cast<int64_t>(position), dos::kFromStart) < 0) {
    failed_ = true;
    return false;
  }
  position_ = position;
  return true;
}

bool DosFileSink::Truncate() {
  if (!Flush()) return false;
  if (dos::Write(handle_, nullptr, 0) < 0) {
    failed_ = true;
    return false;
  }
  end_ = position_;
  return true;
}

}  // namespace lha
