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

// The eight-byte path and the byte path must agree at every split.
TEST(Crc16, AnySplitGivesTheSameResult) {
  std::vector<uint8_t> data(100);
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
