// Slicing-by-16: table k gives the CRC of a byte followed by k zero bytes,
// so sixteen input bytes fold into the register with sixteen independent
// look-ups.
#include "lzh/crc16.h"

#include <array>

namespace lzh {
namespace {

constexpr int kSlices = 16;
using Tables = std::array<std::array<uint16_t, 256>, kSlices>;

constexpr Tables MakeTables() {
  Tables t{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    t[0][i] = crc;
  }
  for (unsigned i = 0; i < 256; ++i) {
    for (int k = 1; k < kSlices; ++k) {
      uint16_t prev = t[k - 1][i];
      t[k][i] = static_cast<uint16_t>((prev >> 8) ^ t[0][prev & 0xFF]);
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

}  // namespace

uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t size) {
  uint32_t c = crc;
  const auto& t = kTables;
  while (size >= kSlices) {
    uint32_t first = (data[0] | data[1] << 8) ^ c;
    c = t[15][first & 0xFF] ^ t[14][first >> 8] ^ t[13][data[2]] ^
        t[12][data[3]] ^ t[11][data[4]] ^ t[10][data[5]] ^ t[9][data[6]] ^
        t[8][data[7]] ^ t[7][data[8]] ^ t[6][data[9]] ^ t[5][data[10]] ^
        t[4][data[11]] ^ t[3][data[12]] ^ t[2][data[13]] ^ t[1][data[14]] ^
        t[0][data[15]];
    data += kSlices;
    size -= kSlices;
  }
  while (size-- > 0) c = (c >> 8) ^ t[0][(c ^ *data++) & 0xFF];
  return static_cast<uint16_t>(c);
}

}  // namespace lzh
