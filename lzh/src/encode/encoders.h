// The factories behind CreateEncoder(), one per method file.
#pragma once

#include <memory>

#include "lzh/encoder.h"

namespace lzh::encode {

std::unique_ptr<Encoder> MakeStoreEncoder(const EncodeOptions& options);
std::unique_ptr<Encoder> MakeLh5Encoder(const EncodeOptions& options);
std::unique_ptr<Encoder> MakeLh6Encoder(const EncodeOptions& options);
std::unique_ptr<Encoder> MakeLh7Encoder(const EncodeOptions& options);

}  // namespace lzh::encode
