#include "lzh/src/encode/block.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "lzh/src/encode/huffman.h"

namespace lzh::encode {
namespace {

constexpr int kCBits = 9;  // width of the C-tree size field
constexpr int kTBits = 5;  // width of the T-tree size field

int UsedCount(const uint8_t* lengths, int count) {
  while (count > 0 && lengths[count - 1] == 0) --count;
  return count;
}

// The C lengths as pre-tree items: a length k as T symbol k + 2; runs of
// zeros as T symbol 0 (one zero each, for runs of 1..2), 1 with 4 bits
// (3..18), 0 then 1 with 4 bits (19) or 2 with 9 bits (20 and more).
// `emit(t_symbol, extra_bits, extra_value)` sees each item in order.
template <class Emit>
void ForEachCLengthItem(const uint8_t* c_len, Emit emit) {
  const int n = UsedCount(c_len, kNumC);
  for (int i = 0; i < n;) {
    int k = c_len[i++];
    if (k != 0) {
      emit(k + 2, 0, 0);
      continue;
    }
    int run = 1;
    while (i < n && c_len[i] == 0) {
      ++i;
      ++run;
    }
    if (run <= 2) {
      for (int z = 0; z < run; ++z) emit(0, 0, 0);
    } else if (run <= 18) {
      emit(1, 4, run - 3);
    } else if (run == 19) {
      emit(0, 0, 0);
      emit(1, 4, 15);
    } else {
      emit(2, kCBits, run - 20);
    }
  }
}

// A lone symbol leaves all lengths 0; tell "one" from "none" by frequency.
int SingleSymbol(const uint32_t* freqs, const uint8_t* lengths, int count) {
  if (UsedCount(lengths, count) != 0) return -1;
  for (int i = 0; i < count; ++i) {
    if (freqs[i] != 0) return i;
  }
  return 0;
}

// A T or P length table: a 3-bit field for lengths up to 6, else
// (length - 3) bits of a unary form; after the third T length, 2 bits skip
// up to three zero lengths.
void WritePtLengths(const uint8_t* lengths, int count, int size_bits,
                    int special, BitWriter* out) {
  const int n = UsedCount(lengths, count);
  out->Put(size_bits, n);
  for (int i = 0; i < n;) {
    int k = lengths[i++];
    if (k <= 6) {
      out->Put(3, k);
    } else {
      out->Put(k - 3, (1u << (k - 3)) - 2);
    }
    if (i == special) {
      while (i < 6 && i < n && lengths[i] == 0) ++i;
      out->Put(2, (i - 3) & 3);
    }
  }
}

}  // namespace

void CountSymbols(const Symbol* symbols, size_t count, BlockStats* stats) {
  std::memset(stats, 0, sizeof *stats);
  for (size_t i = 0; i < count; ++i) {
    ++stats->c[symbols[i].code];
    if (symbols[i].code >= 256) ++stats->p[OffsetClass(symbols[i].offset)];
  }
  stats->symbols = static_cast<uint32_t>(count);
}

void BuildBlockCode(const BlockStats& stats, const StreamFormat& format,
                    BlockCode* code) {
  BuildLengths(stats.c, kNumC, kMaxCodeLength, code->c_len);
  BuildCodes(code->c_len, kNumC, code->c_code);
  code->c_single = SingleSymbol(stats.c, code->c_len, kNumC);

  uint32_t t_freq[kNumT] = {};
  ForEachCLengthItem(code->c_len, [&](int t, int, int) { ++t_freq[t]; });
  BuildLengths(t_freq, kNumT, kMaxCodeLength, code->t_len);
  BuildCodes(code->t_len, kNumT, code->t_code);
  code->t_single = SingleSymbol(t_freq, code->t_len, kNumT);

  std::memset(code->p_len, 0, sizeof code->p_len);
  BuildLengths(stats.p, format.num_p, kMaxCodeLength, code->p_len);
  BuildCodes(code->p_len, format.num_p, code->p_code);
  code->p_single = SingleSymbol(stats.p, code->p_len, format.num_p);
}

void WriteBlock(const Symbol* symbols, size_t count, const BlockCode& code,
                const StreamFormat& format, BitWriter* out) {
  // Trees take well under 8 KiB of bits; a symbol at most 16 + 16 + 15.
  out->Reserve(65536 + count * 48);
  out->Put(16, static_cast<uint32_t>(count));
  if (code.c_single >= 0) {
    out->Put(kTBits, 0);
    out->Put(kTBits, 0);
    out->Put(kCBits, 0);
    out->Put(kCBits, code.c_single);
  } else {
    if (code.t_single >= 0) {
      out->Put(kTBits, 0);
      out->Put(kTBits, code.t_single);
    } else {
      WritePtLengths(code.t_len, kNumT, kTBits, 3, out);
    }
    out->Put(kCBits, UsedCount(code.c_len, kNumC));
    ForEachCLengthItem(code.c_len, [&](int t, int extra, int value) {
      out->Put(code.t_len[t], code.t_code[t]);
      if (extra != 0) out->Put(extra, value);
    });
  }
  if (code.p_single >= 0) {
    out->Put(format.p_bits, 0);
    out->Put(format.p_bits, code.p_single);
  } else {
    WritePtLengths(code.p_len, format.num_p, format.p_bits, -1, out);
  }
  for (size_t i = 0; i < count; ++i) {
    const Symbol s = symbols[i];
    out->Put(code.c_len[s.code], code.c_code[s.code]);
    if (s.code < 256) continue;
    // Classic extractors keep exactly the window: no distance beyond it.
    assert(s.offset + 1u < format.window());
    const int p = OffsetClass(s.offset);
    out->Put(code.p_len[p], code.p_code[p]);
    if (p > 1) out->Put(p - 1, s.offset & ((1u << (p - 1)) - 1));
  }
}

}  // namespace lzh::encode
