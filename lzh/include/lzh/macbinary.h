// MacBinary, the form in which MacLHA stores a Macintosh file: a 128-byte
// header, the data fork and the resource fork, each fork padded to a
// multiple of 128 bytes. Members with OS id 'm' (MacLHA, header levels 1
// and 2) hold their file so; an extractor for another system keeps the
// data fork, which is the file as other programs know it. Level-0 members
// carry no OS id, so there the wrapping cannot be told from the data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace lzh {

inline constexpr size_t kMacBinaryHeaderSize = 128;

struct MacBinaryForks {
  uint64_t data_offset = kMacBinaryHeaderSize;
  uint64_t data_length = 0;
  uint64_t resource_length = 0;
};

// The forks described by the MacBinary header in `header` (a member's
// first 128 bytes) when it is one and fits a member of `member_size`
// bytes; nullopt otherwise.
std::optional<MacBinaryForks> ReadMacBinaryHeader(
    std::span<const uint8_t> header, uint64_t member_size);

}  // namespace lzh
