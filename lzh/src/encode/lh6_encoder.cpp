// -lh6-: 32 KiB window (LHA 2.6x), 15 dictionary bits. Effort per level.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/lh_encoder.h"

namespace lzh::encode {
namespace {

// {tree depth, nice length}, passes; levels 1 to 9. The larger window
// finds enough with one pass at the default level.
constexpr Effort kLevels[9] = {
    {{4, 16}, 1},  {{6, 20}, 1},   {{8, 24}, 1},
    {{10, 32}, 1}, {{12, 32}, 1},  {{16, 48}, 1},
    {{32, 96}, 2}, {{64, 160}, 2}, {{256, 256}, 3},
};

}  // namespace

std::unique_ptr<Encoder> MakeLh6Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh6, 15, kLevels, options);
}

}  // namespace lzh::encode
