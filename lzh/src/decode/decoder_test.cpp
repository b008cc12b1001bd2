#include "lzh/decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "lzh/crc16.h"

namespace lzh {
namespace {

using Bytes = std::vector<uint8_t>;
using Fields = std::vector<std::pair<int, uint32_t>>;  // (bits, value)

// Packs fields most significant bit first, as the LHA methods read them.
Bytes Pack(const Fields& fields) {
  Bytes out;
  int used = 8;
  for (auto [bits, value] : fields) {
    for (int bit = bits - 1; bit >= 0; --bit) {
      if (used == 8) out.push_back(0), used = 0;
      out.back() |= static_cast<uint8_t>(((value >> bit) & 1) << (7 - used));
      ++used;
    }
  }
  return out;
}

struct Decoded {
  Bytes bytes;
  Result result;
};

Decoded Decode(Method method, const Bytes& packed, uint64_t original_size) {
  MemorySource source(packed);
  auto decoder = CreateDecoder(method, source, original_size);
  Decoded decoded;
  uint8_t chunk[4096];
  while (size_t got = decoder->Read(chunk, sizeof chunk)) {
    decoded.bytes.insert(decoded.bytes.end(), chunk, chunk + got);
  }
  decoded.result = decoder->result();
  return decoded;
}

// An -lh5- block of one symbol whose tables each hold a single symbol:
// `symbol` (a literal or match length + 253), position code `p`, `extra`
// bits of it.
Fields OneSymbolBlock(uint32_t symbol, uint32_t p = 0, int extra_bits = 0,
                      uint32_t extra = 0) {
  Fields f = {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, symbol}, {4, 0}, {4, p}};
  if (extra_bits) f.push_back({extra_bits, extra});
  return f;
}

TEST(Decoder, WindowStartsBlank) {
  // A match at distance 100 before any output copies blanks, as LHA's
  // and lhasa's windows start out filled with them.
  Decoded d = Decode(Method::kLh5, Pack(OneSymbolBlock(256, 7, 6, 35)), 3);
  EXPECT_EQ(d.result, Result::kOk);
  EXPECT_EQ(d.bytes, Bytes(3, ' '));
  // The farthest distance of -lh4- streams is 8 KiB, as lhasa reads them.
  d = Decode(Method::kLh4, Pack(OneSymbolBlock(256, 13, 12, 4095)), 3);
  EXPECT_EQ(d.result, Result::kOk);
}

TEST(Decoder, BadStaticHuffmanStreams) {
  struct Case {
    const char* what;
    Fields fields;
    Result expected;
  };
  const Case cases[] = {
      {"no data at all", {}, Result::kTruncated},
      {"a block of 0 symbols", {{16, 0}, {16, 0}}, Result::kCorrupt},
      {"20 code-length symbols of 19", {{16, 1}, {5, 20}}, Result::kCorrupt},
      {"single code-length symbol 19",
       {{16, 1}, {5, 0}, {5, 19}},
       Result::kCorrupt},
      {"code lengths oversubscribed (1, 1, 1)",
       {{16, 1}, {5, 3}, {3, 1}, {3, 1}, {3, 1}, {2, 0}},
       Result::kBadHuffmanTable},
      {"code lengths incomplete (just one of 1)",
       {{16, 1}, {5, 1}, {3, 1}},
       Result::kBadHuffmanTable},
      {"code length 17",
       {{16, 1}, {5, 1}, {3, 7}, {11, 0x7FE}},
       Result::kBadHuffmanTable},
      {"511 symbols of 510",
       {{16, 1}, {5, 0}, {5, 0}, {9, 511}},
       Result::kCorrupt},
      {"single symbol 510",
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 510}},
       Result::kCorrupt},
      // With code-length symbol 2 always meaning "20 + 9 bits zeros".
      {"zero run past the last symbol",
       {{16, 1}, {5, 0}, {5, 2}, {9, 30}, {9, 500}},
       Result::kCorrupt},
      {"15 position symbols of 14",
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 65}, {4, 15}},
       Result::kCorrupt},
      {"single position symbol 14",
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 65}, {4, 0}, {4, 14}},
       Result::kCorrupt},
      {"stream ends inside the tables", {{16, 1}, {5, 0}}, Result::kTruncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(Method::kLh5, Pack(c.fields), 10).result, c.expected);
  }
}

// The methods of LHarc 2, UNLHA32, LHARK and PMarc: their longest matches
// and farthest distances come out right; what their formats cannot say
// is refused.
TEST(Decoder, LongMatchesAndFarDistances) {
  struct Case {
    const char* what;
    Method method;
    Fields fields;
    size_t size;
  };
  Fields lh3_long = {{16, 1}, {1, 1},   {4, 0}, {1, 1},   {4, 0}, {1, 1},
                     {4, 0},  {9, 285}, {1, 0}, {8, 255}, {2, 0}, {6, 0}};
  // Whole position codes of every symbol the method has: -lhx- 12 of 4
  // bits and 8 of 5, LHARK 32 of 5; the last one is 11111.
  Fields lhx_all = {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 256}, {5, 20}};
  for (int p = 0; p < 20; ++p) lhx_all.push_back({3, p < 12 ? 4u : 5u});
  lhx_all.insert(lhx_all.end(), {{5, 0x1F}, {18, 0x3FFFF}});
  Fields lhark_all = {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 256}, {6, 32}};
  for (int p = 0; p < 32; ++p) lhark_all.push_back({3, 5});
  lhark_all.insert(lhark_all.end(), {{5, 0x1F}, {14, 0x3FFF}});
  const Case cases[] = {
      {"-lhx- position code of 20", Method::kLhx, lhx_all, 3},
      {"LHARK position code of 32", Method::kLk7, lhark_all, 3},
      // Symbol 285 + 255: 287 bytes at distance 1 (fixed position code).
      {"-lh3- longest match", Method::kLh3, lh3_long, 287},
      // Position code 19 with 18 bits of ones: 512 KiB back.
      {"-lhx- farthest distance",
       Method::kLhx,
       {{16, 1},
        {5, 0},
        {5, 0},
        {9, 0},
        {9, 256},
        {5, 0},
        {5, 19},
        {18, 0x3FFFF}},
       3},
      // Symbol 288: 514 bytes at distance 1.
      {"LHARK longest match",
       Method::kLk7,
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 288}, {6, 0}, {6, 0}},
       514},
      // Position code 31 with 14 bits of ones: 64 KiB back.
      {"LHARK farthest distance",
       Method::kLk7,
       {{16, 1},
        {5, 0},
        {5, 0},
        {9, 0},
        {9, 256},
        {6, 0},
        {6, 31},
        {14, 0x3FFF}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Decoded d = Decode(c.method, Pack(c.fields), c.size);
    EXPECT_EQ(d.result, Result::kOk) << ResultText(d.result);
    EXPECT_EQ(d.bytes, Bytes(c.size, ' '));
  }
}

TEST(Decoder, BadStreamsOfTheOlderMethods) {
  struct Case {
    const char* what;
    Method method;
    Fields fields;
    Result expected;
  };
  Fields lh3_incomplete = {{16, 1}, {1, 1}, {4, 0}};
  for (int i = 1; i < 286; ++i) lh3_incomplete.push_back({1, 0});
  const Case cases[] = {
      {"-lh3- block of 0 symbols",
       Method::kLh3,
       {{16, 0}, {8, 0}},
       Result::kCorrupt},
      {"-lh3- incomplete symbol code", Method::kLh3, lh3_incomplete,
       Result::kBadHuffmanTable},
      {"-lh3- single symbol 286",
       Method::kLh3,
       {{16, 1}, {1, 1}, {4, 0}, {1, 1}, {4, 0}, {1, 1}, {4, 0}, {9, 286}},
       Result::kCorrupt},
      // A window of 1 MiB is more than -lhx- has.
      {"-lhx- with 21 position codes",
       Method::kLhx,
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 256}, {5, 21}},
       Result::kCorrupt},
      {"LHARK with 33 position codes",
       Method::kLk7,
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 256}, {6, 33}},
       Result::kCorrupt},
      {"LHARK symbol 289",
       Method::kLk7,
       {{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 289}},
       Result::kCorrupt},
      // One item symbol, 30, that stands for nothing; the position code
      // that 31 item symbols bring is whole.
      {"-pm2- item symbol 30",
       Method::kPm2,
       {{1, 0}, {5, 31}, {3, 0}, {3, 1}, {3, 1}, {3, 0}, {3, 0}, {3, 0}},
       Result::kCorrupt},
      {"-pm2- single item symbol of none",
       Method::kPm2,
       {{1, 0}, {5, 0}, {3, 0}},
       Result::kCorrupt},
      {"-pm2- incomplete item code",
       Method::kPm2,
       {{1, 0}, {5, 2}, {3, 1}, {3, 1}, {1, 1}, {1, 0}},
       Result::kBadHuffmanTable},
      {"-pm2- item code over 16 bits",
       Method::kPm2,
       {{1, 0}, {5, 2}, {3, 7}, {3, 4}, {4, 11}, {4, 11}},
       Result::kBadHuffmanTable},
      {"-pm2- empty position code",
       Method::kPm2,
       {{1, 0}, {5, 10}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}},
       Result::kBadHuffmanTable},
      // Shape 31 (no code) and a match of 2 bytes 1 byte back, with no
      // output yet.
      {"-pm1- match before the start",
       Method::kPm1,
       {{5, 31}, {1, 0}, {6, 0}, {32, 0xFFFFFFFF}},
       Result::kCorrupt},
      {"-pm1- nothing at all", Method::kPm1, {}, Result::kCorrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.method, Pack(c.fields), 10).result, c.expected);
  }
}

// Original sizes far beyond what the data holds end as truncated, quickly
// and without the output growing past what the data can make.
TEST(Decoder, HugeOriginalSizeOverShortData) {
  const uint64_t k4GiB = uint64_t{1} << 32;
  struct Case {
    Method method;
    Bytes packed;
    size_t most_output;
  };
  const Case cases[] = {
      {Method::kLh5, Pack(OneSymbolBlock('A')), 1},
      // 65535 matches of 256 bytes that take no bits at all: 16 MiB, then
      // the next block header is missing.
      {Method::kLh5,
       Pack({{16, 65535}, {5, 0}, {5, 0}, {9, 0}, {9, 509}, {4, 0}, {4, 1}}),
       65535 * 256},
      {Method::kLh7, Pack(OneSymbolBlock('A')), 1},
      {Method::kLh1, Bytes(10, 0), 100},
      {Method::kLzs, Bytes(10, 0), 100},
      {Method::kLz5, Bytes(10, 0), 100},
      {Method::kLh0, Bytes(10, 'x'), 10},
      {Method::kLh3, Pack({{16, 1}}), 1},
      {Method::kLhx, Pack(OneSymbolBlock('A')), 1},
      {Method::kLk7, Pack({{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 'A'}}), 1},
      {Method::kPm0, Bytes(10, 'x'), 10},
      {Method::kPm2, Pack({{1, 0}, {5, 1}, {3, 0}}), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(InfoOf(c.method).id);
    Decoded d = Decode(c.method, c.packed, k4GiB);
    EXPECT_EQ(d.result, Result::kTruncated);
    EXPECT_LE(d.bytes.size(), c.most_output + 128 * 1024);
  }
}

TEST(Decoder, EveryTruncationOfARealStreamFails) {
  // "abcabcabcabc" by hand: literals a, b, c and a match of 9 (symbol
  // 262) at distance 3, each symbol with a 2-bit code.
  Fields all = {
      // 4 symbols; code-length code: symbols 2 and 4 with 1 bit each
      // (lengths 0, 0, 1, then one zero by the 2-bit count, then 1).
      {16, 4},
      {5, 5},
      {3, 0},
      {3, 0},
      {3, 1},
      {2, 1},
      {3, 1},
      // 263 symbol lengths: 97 zeros (code 2, 9 bits of 97 - 20), three
      // 2s (code 4), 162 zeros, one 2.
      {9, 263},
      {1, 0},
      {9, 77},
      {1, 1},
      {1, 1},
      {1, 1},
      {1, 0},
      {9, 142},
      {1, 1},
      // Position code: always 2, i.e. distance 3 plus 1 extra bit.
      {4, 0},
      {4, 2},
      // a, b, c, the match and its extra bit.
      {2, 0},
      {2, 1},
      {2, 2},
      {2, 3},
      {1, 0}};
  Bytes packed = Pack(all);
  Decoded whole = Decode(Method::kLh5, packed, 12);
  ASSERT_EQ(whole.result, Result::kOk) << ResultText(whole.result);
  EXPECT_EQ(std::string(whole.bytes.begin(), whole.bytes.end()),
            "abcabcabcabc");
  for (size_t length = 0; length < packed.size(); ++length) {
    Bytes cut(packed.begin(), packed.begin() + length);
    EXPECT_EQ(Decode(Method::kLh5, cut, 12).result, Result::kTruncated)
        << length;
  }
}

TEST(MemberReader, ChecksWhatTheHeaderSays) {
  Bytes data = {'h', 'e', 'l', 'l', 'o'};
  MemberHeader header;
  std::memcpy(header.method_id, "-lh0-", 6);
  header.packed_size = header.original_size = data.size();
  struct Case {
    const char* what;
    void (*change)(MemberHeader*);
    Result expected;
    size_t bytes;
  };
  const Case cases[] = {
      {"as it is", [](MemberHeader*) {}, Result::kOk, 5},
      {"wrong CRC", [](MemberHeader* h) { *h->data_crc ^= 1; },
       Result::kCrcMismatch, 5},
      {"no CRC at all", [](MemberHeader* h) { h->data_crc.reset(); },
       Result::kOk, 5},
      {"unknown method",
       [](MemberHeader* h) { std::memcpy(h->method_id, "-lh8-", 6); },
       Result::kUnsupportedMethod, 0},
      {"directory",
       [](MemberHeader* h) { std::memcpy(h->method_id, "-lhd-", 6); },
       Result::kOk, 0},
      {"more original bytes than stored",
       [](MemberHeader* h) { h->original_size = 6; }, Result::kTruncated, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemberHeader changed = header;
    changed.data_crc = Crc16(data);
    c.change(&changed);
    MemorySource source(data);
    MemberReader reader(changed, source);
    // Copies and views in turn: both count and check alike.
    uint8_t out[16];
    size_t total = 0;
    for (bool view = false;; view = !view) {
      size_t got = view ? reader.ReadView(2).size() : reader.Read(out, 2);
      if (got == 0) break;
      total += got;
    }
    EXPECT_EQ(reader.status(), c.expected);
    EXPECT_EQ(total, c.bytes);
  }
}

}  // namespace
}  // namespace lzh
