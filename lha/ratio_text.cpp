#include "lha/ratio_text.h"

#include <cstdio>

namespace lha {

std::string RatioText(uint64_t packed, uint64_t original) {
  uint64_t permille = 0;
  if (original != 0) {
    // Wide enough for any 64-bit sizes: packed * 1000 only when it fits.
    permille = packed <= UINT64_MAX / 1000 ? packed * 1000 / original
                                           : packed / (original / 1000 + 1);
  }
  if (permille > 9999) permille = 9999;
  char text[16];
  std::snprintf(text, sizeof text, "%3u.%u%%",
                static_cast<unsigned>(permille / 10),
                static_cast<unsigned>(permille % 10));
  return text;
}

}  // namespace lha
