// -lh7-: 64 KiB window (LHA 2.6x), 16 dictionary bits. Effort per level.
#include <memory>

#include "lzh/src/encode/encoders.h"
#include "lzh/src/encode/lh_encoder.h"

namespace lzh::encode {
namespace {

// {tree or chain depth, nice length}, passes, lazy; levels 1 to 9. The
// first two are the fast lazy parse, the rest the near-optimal one; the
// larger window finds enough with one pass at the default level.
constexpr Effort kLevels[9] = {
    {{16, 64}, 1, true},    {{32, 128}, 1, true},  {{8, 24}, 1, false},
    {{10, 32}, 1, false},   {{12, 32}, 1, false},  {{16, 48}, 1, false},
    {{32, 96}, 2, false},   {{64, 160}, 2, false}, {{256, 256}, 3, false},
};

}  // namespace

std::unique_ptr<Encoder> MakeLh7Encoder(const EncodeOptions& options) {
  return MakeLhEncoder(Method::kLh7, 16, kLevels, options);
}

}  // namespace lzh::encode
