// Effort per level for the near-optimal and the lazy parse. Levels 1 and
// 2 are the fast lazy parse on hash chains, 3 to 9 the near-optimal one,
// deeper and with more passes as they rise; 6 is the default.
//
// Each entry: {tree or chain depth, nice length}, passes, lazy.
#pragma once

#include "lzh/src/encode/lh_encoder.h"

namespace lzh::encode {

// The 8 KiB window of -lh5- profits from a second pass at the default.
inline constexpr Effort kNarrowWindowLevels[9] = {
    {{16, 64}, 1, true},   {{32, 128}, 1, true},  {{12, 32}, 1, false},
    {{16, 48}, 1, false},  {{24, 64}, 1, false},  {{32, 96}, 2, false},
    {{48, 128}, 2, false}, {{96, 192}, 2, false}, {{256, 256}, 3, false},
};

// The 32 and 64 KiB windows find enough with one shallower pass there.
inline constexpr Effort kWideWindowLevels[9] = {
    {{16, 64}, 1, true},   {{32, 128}, 1, true},  {{8, 24}, 1, false},
    {{10, 32}, 1, false},  {{12, 32}, 1, false},  {{16, 48}, 1, false},
    {{32, 96}, 2, false},  {{64, 160}, 2, false}, {{256, 256}, 3, false},
};

}  // namespace lzh::encode
