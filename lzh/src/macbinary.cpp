#include "lzh/macbinary.h"

namespace lzh {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

uint64_t Padded(uint64_t length) { return (length + 127) / 128 * 128; }

}  // namespace

std::optional<MacBinaryForks> ReadMacBinaryHeader(
    std::span<const uint8_t> header, uint64_t member_size) {
  if (header.size() < kMacBinaryHeaderSize) return std::nullopt;
  // Version 0, zero fill bytes, a file name of 1 to 63 bytes.
  if (header[0] != 0 || header[74] != 0 || header[82] != 0) return std::nullopt;
  if (header[1] < 1 || header[1] > 63) return std::nullopt;
  MacBinaryForks forks;
  forks.data_length = BigEndian32(&header[83]);
  forks.resource_length = BigEndian32(&header[87]);
  uint64_t least =
      kMacBinaryHeaderSize + forks.data_length + forks.resource_length;
  uint64_t most = kMacBinaryHeaderSize + Padded(forks.data_length) +
                  Padded(forks.resource_length);
  if (member_size < least || member_size > most) return std::nullopt;
  return forks;
}

}  // namespace lzh
