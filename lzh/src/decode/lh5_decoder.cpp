// -lh5-: the block-Huffman decoder with a 8 KiB window.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/static_huffman_decoder.h"

namespace lzh::internal {

std::unique_ptr<Decoder> MakeLh5Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<StaticHuffmanDecoder<13>>(packed, size);
}

}  // namespace lzh::internal
