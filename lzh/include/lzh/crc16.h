// The CRC-16 of LZH archives (the "ARC" CRC: polynomial 8005h bit-reversed
// to A001h, initial value 0, no final inversion). It guards every member's
// data and level-2 headers. Computed eight bytes at a time from a table set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lzh {

// Continues `crc` over `size` bytes; start with 0.
uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t size);

inline uint16_t Crc16(std::span<const uint8_t> bytes) {
  return Crc16Update(0, bytes.data(), bytes.size());
}

}  // namespace lzh
