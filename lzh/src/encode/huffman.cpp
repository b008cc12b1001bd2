// Lengths come from the in-place method of Moffat and Katajainen over the
// used symbols sorted by frequency; a code longer than the limit is then
// cut down by moving leaves between levels until the Kraft sum is exactly
// one again, longest codes to the rarest symbols.
#include "lzh/src/encode/huffman.h"

#include <algorithm>
#include <cassert>

namespace lzh::encode {
namespace {

// Turns sorted ascending weights a[0..n) (n >= 2) into code lengths, the
// longest first, in place.
void MoffatKatajainen(uint32_t* a, int n) {
  int leaf = 0, root = 0;
  for (int next = 0; next < n - 1; ++next) {
    for (int pick = 0; pick < 2; ++pick) {
      uint32_t weight;
      if (leaf >= n || (root < next && a[root] < a[leaf])) {
        weight = a[root];
        a[root++] = static_cast<uint32_t>(next);
      } else {
        weight = a[leaf++];
      }
      a[next] = pick == 0 ? weight : a[next] + weight;
    }
  }
  a[n - 2] = 0;
  for (int t = n - 3; t >= 0; --t) a[t] = a[a[t]] + 1;
  int available = 1, used = 0, depth = 0, t = n - 2, x = n - 1;
  while (available > 0) {
    while (t >= 0 && static_cast<int>(a[t]) == depth) {
      ++used;
      --t;
    }
    while (available > used) {
      a[x--] = static_cast<uint32_t>(depth);
      --available;
    }
    available = 2 * used;
    ++depth;
    used = 0;
  }
}

}  // namespace

void BuildLengths(const uint32_t* freqs, int count, int max_length,
                  uint8_t* lengths) {
  assert(count <= 1024);
  uint64_t keys[1024];
  int used = 0;
  for (int i = 0; i < count; ++i) {
    lengths[i] = 0;
    if (freqs[i] != 0) keys[used++] = (uint64_t{freqs[i]} << 10) | i;
  }
  if (used < 2) return;
  std::sort(keys, keys + used);
  uint32_t depth[1024];
  for (int i = 0; i < used; ++i) depth[i] = static_cast<uint32_t>(keys[i] >> 10);
  MoffatKatajainen(depth, used);

  // Count codes per length, clamp, then restore a complete code. Units of
  // the Kraft sum are 2^-max_length.
  int per_length[64] = {};
  for (int i = 0; i < used; ++i) {
    ++per_length[std::min<uint32_t>(depth[i], max_length)];
  }
  const uint64_t full = uint64_t{1} << max_length;
  uint64_t kraft = 0;
  for (int len = 1; len <= max_length; ++len) {
    kraft += uint64_t(per_length[len]) << (max_length - len);
  }
  while (kraft > full) {  // lengthen the longest code that can grow
    int len = max_length - 1;
    while (per_length[len] == 0) --len;
    --per_length[len];
    ++per_length[len + 1];
    kraft -= uint64_t{1} << (max_length - len - 1);
  }
  while (kraft < full) {  // shorten a code where the room allows it
    int len = max_length;
    while (per_length[len] == 0 ||
           (uint64_t{1} << (max_length - len)) > full - kraft) {
      --len;
    }
    --per_length[len];
    ++per_length[len - 1];
    kraft += uint64_t{1} << (max_length - len);
  }
  // Rarest symbols (front of keys) take the longest codes.
  int index = 0;
  for (int len = max_length; len >= 1; --len) {
    for (int k = 0; k < per_length[len]; ++k) {
      lengths[keys[index++] & 1023] = static_cast<uint8_t>(len);
    }
  }
}

void BuildCodes(const uint8_t* lengths, int count, uint16_t* codes) {
  uint16_t next[kMaxCodeLength + 2] = {};
  int per_length[kMaxCodeLength + 1] = {};
  for (int i = 0; i < count; ++i) ++per_length[lengths[i]];
  per_length[0] = 0;
  uint32_t code = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    code = (code + per_length[len - 1]) << 1;
    next[len] = static_cast<uint16_t>(code);
  }
  for (int i = 0; i < count; ++i) {
    codes[i] = lengths[i] != 0 ? next[lengths[i]]++ : 0;
  }
}

}  // namespace lzh::encode
