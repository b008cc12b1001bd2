// LHARK's method (stored as -lh7-): the block-Huffman decoder with LHARK's
// lengths and positions over a 64 KiB window.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/static_huffman_decoder.h"

namespace lzh::internal {

std::unique_ptr<Decoder> MakeLk7Decoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<StaticHuffmanDecoder<16, true>>(packed, size);
}

}  // namespace lzh::internal
