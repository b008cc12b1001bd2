// -lh5-: 8 KiB window (LHA 2), 13 dictionary bits. Effort per level.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/lh_encoder.h"

namespace lzh::encode {
namespace {

// {tree or chain depth, nice length}, passes, lazy; levels 1 to 9. The
// first two are the fast lazy parse, the rest the near-optimal one.
constexpr Effort kLevels[9] = {
    {{16, 64}, 1, true},    {{32, 128}, 1, true},  {{12, 32}, 1, false},
    {{16, 48}, 1, false},   {{24, 64}, 1, false},  {{32, 96}, 2, false},
    {{48, 128}, 2, false},  {{96, 192}, 2, false}, {{256, 256}, 3, false},
};

}  // namespace

std::unique_ptr<Encoder> MakeLh5Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh5, 13, kLevels, options);
}

}  // namespace lzh::encode
