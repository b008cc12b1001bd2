#include "lzh/src/decode/window_decoder.h"

#include <algorithm>

namespace lzh::internal {
namespace {

// New output decoded per DecodeUntil() call: large against the history
// moved each time, small enough to stay in the cache; no more than a small
// member needs, as archives of many small files make many decoders.
constexpr size_t kOutputSpan = 128 * 1024;
constexpr size_t kSmallestSpan = 4 * 1024;

size_t OutputSpan(uint64_t original_size) {
  return static_cast<size_t>(
      std::clamp<uint64_t>(original_size, kSmallestSpan, kOutputSpan));
}

}  // namespace

WindowDecoder::WindowDecoder(ByteSource& packed, uint64_t original_size,
                             size_t history)
    : input_(packed),
      bits_(&input_),
      history_(history),
      buffer_(std::make_unique_for_overwrite<uint8_t[]>(
          history + OutputSpan(original_size) + kSlack)),
      limit_(buffer_.get() + history + OutputSpan(original_size)),
      left_(original_size) {
  out_ = buffer_.get() + history;
  read_ = ready_end_ = out_;
}

bool WindowDecoder::Ready() {
  if (read_ != ready_end_) return true;
  if (left_ == 0 || result_ != Result::kOk) return false;
  Produce();
  return read_ != ready_end_;
}

std::span<const uint8_t> WindowDecoder::ReadView(size_t max_size) {
  if (max_size == 0 || !Ready()) return {};
  size_t count = std::min<size_t>(max_size, ready_end_ - read_);
  const uint8_t* start = read_;
  read_ += count;
  return {start, count};
}

size_t WindowDecoder::Read(uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size && Ready()) {
    size_t count = std::min<size_t>(size - done, ready_end_ - read_);
    std::memcpy(out + done, read_, count);
    read_ += count;
    done += count;
  }
  return done;
}

void WindowDecoder::Produce() {
  if (out_ >= limit_) {
    std::memmove(buffer_.get(), out_ - history_, history_);
    out_ = buffer_.get() + history_;
    read_ = ready_end_ = out_;
  }
  uint8_t* start = out_;
  const uint8_t* stop =
      start + static_cast<size_t>(std::min<uint64_t>(left_, limit_ - start));
  DecodeUntil(stop);
  size_t made = out_ - start;
  if (made >= left_) {
    // The member is complete; a last match may have run past its end.
    ready_end_ = start + left_;
    left_ = 0;
  } else {
    ready_end_ = out_;
    left_ -= made;
  }
  if (result_ != Result::kOk) return;
  if (bits_.failed()) {
    Fail(Result::kIoError);
  } else if (bits_.overrun()) {
    Fail(Result::kTruncated);
  }
}

}  // namespace lzh::internal
