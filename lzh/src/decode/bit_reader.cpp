#include "lzh/src/decode/bit_reader.h"

namespace lzh::internal {

PackedInput::PackedInput(ByteSource& source)
    : source(&source),
      buffer(std::make_unique_for_overwrite<uint8_t[]>(kCapacity + kPadding)) {}

// Moves the unread tail to the front of the buffer and appends what the
// source has; once it has nothing, zero padding stands in for more input.
void BitReader::RefillSlow() {
  uint8_t* buffer = input_->buffer.get();
  size_t keep = end_ - p_;
  std::memmove(buffer, p_, keep);
  input_->buffer_offset += p_ - buffer;
  p_ = buffer;
  uint8_t* end = buffer + keep;
  if (!input_->ended) {
    size_t want = PackedInput::kCapacity - keep;
    size_t got = input_->source->Read(end, want);
    end += got;
    if (got < want) {
      input_->ended = true;
      input_->failed = input_->source->Failed();
      input_->size = input_->buffer_offset + (end - buffer);
    }
  }
  if (end - p_ < 8) {
    size_t pad = PackedInput::kPadding - keep;
    std::memset(end, 0, pad);
    end += pad;
  }
  end_ = end;
}

}  // namespace lzh::internal
