// -lh2- streams made here, as LHarc 2 packs them: no archiver at hand
// writes the method, so the test packs a member by the method's rules,
// keeping the codes in step as a packer must, and checks what comes back
// against the bytes it meant and their CRC-16.
#include <gtest/gtest.h>

#include <vector>

#include "lzh/crc16.h"
#include "lzh/decoder.h"
#include "lzh/src/decode/adaptive_code.h"

namespace lzh::internal {
namespace {

using Bytes = std::vector<uint8_t>;

class Lh2Packer {
 public:
  Lh2Packer() {
    symbols_.StartBalanced(286);
    positions_.StartSingle(0);
  }

  void Literal(uint8_t byte) {
    Symbol(byte);
    text_.push_back(byte);
  }

  // `distance` may reach before the start, into the blank window.
  void Match(unsigned length, unsigned distance) {
    Symbol(length < 32 ? length + 253 : 285);
    if (length >= 32) Bits(8, length - 32);
    while (next_position_ < 128 && text_.size() > next_position_ * 64u) {
      positions_.Add(next_position_++);
    }
    unsigned top = (distance - 1) >> 6;
    Code(positions_, top);
    positions_.Count(top);
    Bits(6, (distance - 1) & 63);
    for (unsigned i = 0; i < length; ++i) {
      size_t at = text_.size();
      text_.push_back(at >= distance ? text_[at - distance] : ' ');
    }
  }

  const Bytes& text() const { return text_; }
  Bytes Stream() const {
    Bytes out = packed_;
    if (used_ != 0)
      out.push_back(static_cast<uint8_t>(pending_ << (8 - used_)));
    return out;
  }

 private:
  void Symbol(unsigned symbol) {
    Code(symbols_, symbol);
    symbols_.Count(symbol);
  }
  template <typename Tree>
  void Code(const Tree& tree, unsigned symbol) {
    uint8_t bits[Tree::kNodes];
    int length = tree.CodeOf(symbol, bits);
    for (int i = 0; i < length; ++i) Bits(1, bits[i]);
  }
  void Bits(int count, uint64_t value) {
    for (int bit = count - 1; bit >= 0; --bit) {
      pending_ = pending_ << 1 | ((value >> bit) & 1);
      if (++used_ == 8) {
        packed_.push_back(static_cast<uint8_t>(pending_));
        pending_ = used_ = 0;
      }
    }
  }

  AdaptiveCode<286, CodeStart::kBalanced> symbols_;
  AdaptiveCode<128, CodeStart::kSingle> positions_;
  unsigned next_position_ = 1;
  Bytes text_;
  Bytes packed_;
  unsigned pending_ = 0, used_ = 0;
};

// A member long enough that both codes are halved and rebuilt (more than
// 8000h symbols and positions), every position code comes into use, and
// matches run from 3 to 287 bytes and up to 8 KiB back.
Lh2Packer Member() {
  Lh2Packer packer;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 8) % range;
  };
  packer.Literal('a');
  packer.Literal('b');
  packer.Match(9, 2);    // "ababababa"
  packer.Match(20, 50);  // blanks from before the start
  for (int i = 0; i < 60000; ++i) {
    if (next(5) < 2) {
      packer.Literal(static_cast<uint8_t>("lha archive "[next(12)]));
    } else {
      unsigned length = next(16) == 0 ? 3 + next(285) : 3 + next(6);
      size_t reach = std::min<size_t>(packer.text().size(), 8192);
      packer.Match(length, 1 + next(static_cast<uint32_t>(reach)));
    }
  }
  packer.Match(287, 8192);
  return packer;
}

TEST(Lh2Decoder, UnpacksWhatLharc2Packs) {
  Lh2Packer packer = Member();
  Bytes stream = packer.Stream();
  MemberHeader header;
  std::memcpy(header.method_id, "-lh2-", 6);
  header.original_size = packer.text().size();
  header.packed_size = stream.size();
  header.data_crc = Crc16(packer.text());
  MemorySource source(stream);
  MemberReader member(header, source);
  Bytes out;
  uint8_t piece[1000];
  while (size_t got = member.Read(piece, sizeof piece)) {
    out.insert(out.end(), piece, piece + got);
  }
  EXPECT_EQ(member.status(), Result::kOk) << ResultText(member.status());
  EXPECT_TRUE(out == packer.text());

  // Cut short anywhere, the stream fails.
  for (size_t keep :
       {size_t{0}, size_t{3}, stream.size() / 2, stream.size() - 2}) {
    Bytes cut(stream.begin(), stream.begin() + keep);
    MemorySource short_source(cut);
    MemberReader short_member(header, short_source);
    while (short_member.Read(piece, sizeof piece) != 0) {
    }
    EXPECT_NE(short_member.status(), Result::kOk) << keep;
  }
}

}  // namespace
}  // namespace lzh::internal
