#include "lzh/src/encode/block_splitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lzh::encode {
namespace {

constexpr size_t kUnitSymbols = 1024;  // finest block length considered
constexpr int kMaxUnits = 32;
constexpr int kHistogramSize = kNumC + kMaxP;

// x * log2(x) for the counts a chunk can hold.
const float* XLogX() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kMaxBlockSymbols + 2);
    for (size_t x = 1; x < t.size(); ++x) {
      t[x] = static_cast<float>(x * std::log2(static_cast<double>(x)));
    }
    return t;
  }();
  return table.data();
}

// Estimated bits of a block with these counts: the entropy of each tree
// and about 4 bits of tree description per used symbol.
float EstimateBits(const uint32_t* counts) {
  const float* xlogx = XLogX();
  float bits = 40;
  uint32_t c_total = 0, p_total = 0;
  float c_sum = 0, p_sum = 0;
  int used = 0;
  for (int i = 0; i < kNumC; ++i) {
    if (counts[i] == 0) continue;
    c_total += counts[i];
    c_sum += xlogx[counts[i]];
    ++used;
  }
  for (int i = kNumC; i < kHistogramSize; ++i) {
    if (counts[i] == 0) continue;
    p_total += counts[i];
    p_sum += xlogx[counts[i]];
    used += 1;
  }
  bits += xlogx[c_total] - c_sum + xlogx[p_total] - p_sum;
  return bits + 4.0f * used;
}

}  // namespace

std::vector<size_t> SplitBlocks(const Symbol* symbols, size_t count) {
  std::vector<size_t> ends;
  if (count == 0) return ends;
  const int units = static_cast<int>(std::min<size_t>(
      kMaxUnits, (count + kUnitSymbols - 1) / kUnitSymbols));
  if (units == 1) {
    ends.push_back(count);
    return ends;
  }
  // Unit boundaries and the running histogram at each.
  std::vector<size_t> bound(units + 1);
  for (int u = 0; u <= units; ++u) bound[u] = count * u / units;
  std::vector<uint32_t> prefix((units + 1) * kHistogramSize, 0);
  for (int u = 0; u < units; ++u) {
    uint32_t* next = &prefix[(u + 1) * kHistogramSize];
    std::memcpy(next, &prefix[u * kHistogramSize],
                kHistogramSize * sizeof(uint32_t));
    for (size_t i = bound[u]; i < bound[u + 1]; ++i) {
      ++next[symbols[i].code];
      if (symbols[i].code >= 256) {
        ++next[kNumC + OffsetClass(symbols[i].offset)];
      }
    }
  }
  std::vector<float> best(units + 1, 0);
  std::vector<int> from(units + 1, 0);
  uint32_t counts[kHistogramSize];
  for (int j = 1; j <= units; ++j) {
    best[j] = -1;
    for (int i = j - 1; i >= 0; --i) {
      if (bound[j] - bound[i] > kMaxBlockSymbols) break;
      const uint32_t* a = &prefix[i * kHistogramSize];
      const uint32_t* b = &prefix[j * kHistogramSize];
      for (int k = 0; k < kHistogramSize; ++k) counts[k] = b[k] - a[k];
      float cost = best[i] + EstimateBits(counts);
      if (best[j] < 0 || cost < best[j]) {
        best[j] = cost;
        from[j] = i;
      }
    }
  }
  for (int j = units; j > 0; j = from[j]) ends.push_back(bound[j]);
  std::reverse(ends.begin(), ends.end());
  return ends;
}

}  // namespace lzh::encode
