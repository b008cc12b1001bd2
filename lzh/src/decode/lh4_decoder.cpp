// -lh4-: the block-Huffman decoder with a 4 KiB window.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/static_huffman_decoder.h"

namespace lzh::internal {

std::unique_ptr<Decoder> MakeLh4Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<StaticHuffmanDecoder<12>>(packed, size);
}

}  // namespace lzh::internal
