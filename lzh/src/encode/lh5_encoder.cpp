// -lh5-: 8 KiB window (LHA 2), 13 dictionary bits. Effort per level.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/lh_encoder.h"

namespace lzh::encode {
namespace {

// {tree depth, nice length}, passes; levels 1 to 9.
constexpr Effort kLevels[9] = {
    {{4, 16}, 1},  {{8, 24}, 1},   {{12, 32}, 1},
    {{16, 48}, 1}, {{24, 64}, 1},  {{32, 96}, 2},
    {{48, 128}, 2}, {{96, 192}, 2}, {{256, 256}, 3},
};

}  // namespace

std::unique_ptr<Encoder> MakeLh5Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh5, 13, kLevels, options);
}

}  // namespace lzh::encode
