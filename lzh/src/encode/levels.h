// Effort per level for the near-optimal and the lazy parse. Levels 1 and
// 2 are the fast lazy parse on hash chains, 3 to 9 the near-optimal one,
// deeper and with more passes as they rise; 6 is the default.
//
// Each entry: {tree or chain depth, nice length}, passes, lazy. The tree
// walk seldom reaches its depth below level 7; the nice length decides
// most of the time, as every position inside a match that long is only
// inserted, not searched.
#pragma once

#include "lzh/src/encode/lh_encoder.h"

namespace lzh::encode {

// The 8 KiB window of -lh5- finds less per position, so its default
// searches longer matches for the same time.
inline constexpr Effort kNarrowWindowLevels[9] = {
    {{16, 64}, 1, true},  {{32, 128}, 1, true},  {{8, 16}, 1, false},
    {{12, 24}, 1, false}, {{16, 32}, 1, false},  {{24, 48}, 1, false},
    {{32, 96}, 2, false}, {{96, 192}, 2, false}, {{256, 256}, 3, false},
};

// The 32 and 64 KiB windows: every tree walk is longer there.
inline constexpr Effort kWideWindowLevels[9] = {
    {{16, 64}, 1, true},  {{32, 128}, 1, true},  {{8, 16}, 1, false},
    {{8, 24}, 1, false},  {{12, 32}, 1, false},  {{16, 32}, 1, false},
    {{32, 96}, 2, false}, {{64, 160}, 2, false}, {{256, 256}, 3, false},
};

}  // namespace lzh::encode
