// The shared core of the -lh5-, -lh6- and -lh7- encoders: a sliding buffer
// of the window, one chunk and the look-ahead; the match finder; the
// near-optimal parse; block splitting and block writing. The methods differ
// only in dictionary bits and effort, given by their own thin files.
#pragma once

#include <memory>
#include <vector>

#include "lzh/encoder.h"
#include "lzh/src/encode/bit_writer.h"
#include "lzh/src/encode/block.h"
#include "lzh/src/encode/match_finder.h"
#include "lzh/src/encode/parser.h"

namespace lzh::encode {

struct Effort {
  ParseEffort parse;
  int passes;  // parses per chunk; each later one priced by the one before
};

class LhEncoder final : public Encoder {
 public:
  // Input bytes parsed, split and written together: at most one chunk of
  // input is held beyond the window.
  static constexpr int32_t kChunk = 1 << 16;

  LhEncoder(Method method, int dict_bits, const Effort& effort,
            uint64_t packed_limit);
  Result Encode(ByteSource& in, ByteSink& out,
                EncodeSummary* summary) override;

 private:
  void EncodeChunk(int32_t start, int32_t end, int32_t data_end);
  // Hands complete bytes to `out` while they stay within the limit.
  Result Flush(ByteSink& out, EncodeSummary* summary);

  const Method method_;
  const StreamFormat format_;
  const Effort effort_;
  const uint64_t packed_limit_;
  std::vector<uint8_t> buffer_;
  MatchFinder finder_;
  Parser parser_;
  BitWriter bits_;
  CostModel model_;
  bool first_chunk_ = true;
  std::vector<Symbol> symbols_;
};

}  // namespace lzh::encode
