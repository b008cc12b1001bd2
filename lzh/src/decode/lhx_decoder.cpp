// -lhx- (UNLHA32): the block-Huffman decoder with a 512 KiB window.
#include "lzh/src/decode/decoders.h"
#include "lzh/src/decode/static_huffman_decoder.h"

namespace lzh::internal {

std::unique_ptr<Decoder> MakeLhxDecoder(ByteSource& packed, uint64_t size) {
  return std::make_unique<StaticHuffmanDecoder<19>>(packed, size);
}

}  // namespace lzh::internal
