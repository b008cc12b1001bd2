#include "lzh/crc16.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace lzh {
namespace {

uint16_t CrcOf(std::string_view text) {
  return Crc16Update(0, reinterpret_cast<const uint8_t*>(text.data()),
                     text.size());
}

TEST(Crc16, KnownValues) {
  EXPECT_EQ(CrcOf(""), 0x0000);
  EXPECT_EQ(CrcOf("a"), 0xE8C1);
  // The standard check value of CRC-16/ARC.
  EXPECT_EQ(CrcOf("123456789"), 0xBB3D);
}

// Bit by bit, as the definition goes.
uint16_t ReferenceCrc(uint16_t crc, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
  }
  return crc;
}

// Every path (bytes, sixteen-byte slices, folding of 64-byte rounds) at
// every length and alignment, continuing any CRC.
TEST(Crc16, MatchesTheDefinition) {
  std::vector<uint8_t> data(1100);
  uint32_t seed = 12345;
  for (uint8_t& b : data)
    b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  for (size_t offset = 0; offset < 16; offset += 5) {
    for (size_t size = 0; size + offset <= data.size(); size += 7) {
      uint16_t start = static_cast<uint16_t>(size * 2654435761u);
      ASSERT_EQ(Crc16Update(start, data.data() + offset, size),
                ReferenceCrc(start, data.data() + offset, size))
          << "size " << size << " offset " << offset;
    }
  }
}

// The paths must agree at every split.
TEST(Crc16, AnySplitGivesTheSameResult) {
  std::vector<uint8_t> data(300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37 + 11);
  uint16_t whole = Crc16(data);
  for (size_t split = 0; split <= data.size(); ++split) {
    uint16_t crc = Crc16Update(0, data.data(), split);
    crc = Crc16Update(crc, data.data() + split, data.size() - split);
    ASSERT_EQ(crc, whole) << "split at " << split;
  }
}

}  // namespace
}  // namespace lzh
