// The decoder of each method, made by the method's own file; CreateDecoder
// picks among them.
#pragma once

#include <cstdint>
#include <memory>

#include "lzh/decoder.h"

namespace lzh::internal {

std::unique_ptr<Decoder> MakeStoredDecoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh1Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh4Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh5Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh6Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh7Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLzsDecoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLz5Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh2Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLh3Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLhxDecoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakeLk7Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakePm1Decoder(ByteSource& packed, uint64_t size);
std::unique_ptr<Decoder> MakePm2Decoder(ByteSource& packed, uint64_t size);

}  // namespace lzh::internal
