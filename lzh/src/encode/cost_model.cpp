#include "lzh/src/encode/cost_model.h"

#include <algorithm>

namespace lzh::encode {
namespace {

uint32_t ExtraBits(int offset_class) {
  return offset_class > 1 ? offset_class - 1 : 0;
}

// Costs of one tree: its lengths, unseen symbols at the longest + 2 bits;
// a lone symbol costs nothing, as in the stream.
void TreeCosts(const uint8_t* lengths, int count, int single,
               uint32_t* costs) {
  if (single >= 0) {
    for (int i = 0; i < count; ++i) costs[i] = 12 * kCostScale;
    costs[single] = 0;
    return;
  }
  int longest = 0;
  for (int i = 0; i < count; ++i) longest = std::max<int>(longest, lengths[i]);
  const uint32_t unseen = (longest + 2) * kCostScale;
  for (int i = 0; i < count; ++i) {
    costs[i] = lengths[i] != 0 ? lengths[i] * kCostScale : unseen;
  }
}

}  // namespace

CostModel CostModel::Initial(const StreamFormat& format) {
  CostModel model;
  for (uint32_t& c : model.literal) c = 8 * kCostScale + kCostScale / 2;
  for (int len = 0; len <= kMaxMatch; ++len) {
    model.length[len] = (len < 8 ? 4 : len < 32 ? 7 : 10) * kCostScale;
  }
  for (int p = 0; p < kMaxP; ++p) {
    uint32_t code = p < format.num_p ? 4 : 16;
    model.offset_class[p] = (code + ExtraBits(p)) * kCostScale;
  }
  return model;
}

CostModel CostModel::FromCode(const BlockCode& code,
                              const StreamFormat& format) {
  uint32_t c_costs[kNumC];
  TreeCosts(code.c_len, kNumC, code.c_single, c_costs);
  uint32_t p_costs[kMaxP];
  TreeCosts(code.p_len, format.num_p, code.p_single, p_costs);
  CostModel model;
  for (int i = 0; i < 256; ++i) model.literal[i] = c_costs[i];
  for (int len = 0; len <= kMaxMatch; ++len) {
    model.length[len] =
        len < kMinMatch ? 0 : c_costs[256 + len - kMinMatch];
  }
  for (int p = 0; p < kMaxP; ++p) {
    model.offset_class[p] =
        p < format.num_p ? p_costs[p] + ExtraBits(p) * kCostScale
                         : 1000 * kCostScale;
  }
  return model;
}

}  // namespace lzh::encode
