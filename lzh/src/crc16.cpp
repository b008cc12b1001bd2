// Two ways to the same CRC. Tables, sixteen bytes at a time (slicing-by-16:
// table k gives the CRC of a byte followed by k zero bytes, so sixteen
// input bytes fold into the register with sixteen independent look-ups).
// And, on x86-64 processors with carry-less multiplication, folding: the
// data is a polynomial whose CRC is its remainder modulo P(x) = x^16 + x^15
// + x^2 + 1, so a 128-bit block may be replaced by its product with x^n
// mod P, which moves it n bits further down the stream. Four accumulators
// take 64 bytes per round; what is left in them at the end, and the last
// bytes, go through the tables.
#include "lzh/crc16.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

uint16_t TableCrc(uint16_t crc, const uint8_t* data, size_t size) {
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

#if defined(__x86_64__)

// x^n mod P, bit-reflected into the top 16 bits of a 64-bit lane: the
// order in which a reflected CRC sees its bits, the first one highest.
constexpr uint64_t ReflectedPower(int n) {
  uint32_t r = 1;
  for (int i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= 0x18005;
  }
  uint64_t reflected = 0;
  for (int d = 0; d < 16; ++d) {
    if (r >> d & 1) reflected |= uint64_t{1} << (63 - d);
  }
  return reflected;
}

// Folding constants for moving a 128-bit accumulator `bits` further: the
// low lane holds the stream's earlier 64 bits (which move 64 + bits), the
// high lane the later ones. The product of reflected operands is one bit
// short of the 128-bit layout, which the power one lower makes good.
__attribute__((target("pclmul,sse4.1"))) __m128i FoldConstants(int bits) {
  return _mm_set_epi64x(static_cast<long long>(ReflectedPower(bits - 1)),
                        static_cast<long long>(ReflectedPower(bits + 63)));
}

__attribute__((target("pclmul,sse4.1"))) __m128i Fold(__m128i accumulator,
                                                      __m128i constants) {
  return _mm_xor_si128(_mm_clmulepi64_si128(accumulator, constants, 0x00),
                       _mm_clmulepi64_si128(accumulator, constants, 0x11));
}

__attribute__((target("pclmul,sse4.1"))) uint16_t FoldingCrc(
    uint16_t crc, const uint8_t* data, size_t size) {
  static const __m128i by512 = FoldConstants(512);
  static const __m128i by128 = FoldConstants(128);
  auto load = [](const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  };
  __m128i a0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(crc));
  __m128i a1 = load(data + 16);
  __m128i a2 = load(data + 32);
  __m128i a3 = load(data + 48);
  data += 64;
  size -= 64;
  while (size >= 64) {
    a0 = _mm_xor_si128(Fold(a0, by512), load(data));
    a1 = _mm_xor_si128(Fold(a1, by512), load(data + 16));
    a2 = _mm_xor_si128(Fold(a2, by512), load(data + 32));
    a3 = _mm_xor_si128(Fold(a3, by512), load(data + 48));
    data += 64;
    size -= 64;
  }
  __m128i a = _mm_xor_si128(Fold(a0, by128), a1);
  a = _mm_xor_si128(Fold(a, by128), a2);
  a = _mm_xor_si128(Fold(a, by128), a3);
  alignas(16) uint8_t rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), a);
  return TableCrc(TableCrc(0, rest, 16), data, size);
}

bool HasCarrylessMultiply() {
  static const bool has =
      __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

#endif

}  // namespace

uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t size) {
#if defined(__x86_64__)
  if (size >= 128 && HasCarrylessMultiply()) {
    return FoldingCrc(crc, data, size);
  }
#endif
  return TableCrc(crc, data, size);
}

}  // namespace lzh
