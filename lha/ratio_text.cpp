#include "lha/ratio_text.h"


namespace lha {

std::string RatioText(uint64_t packed, uint64_t original) {
  uint64_t permille = 0;
  if (original != 0) {
    // Wide enough for any 64-bit sizes: packed * 1000 only when it fits.
    permille = packed <= UINT64_MAX / 1000 ? packed * 1000 / original
                                           : packed / (original / 1000 + 1);
  }
  if (permille > 9999) permille = 9999;
  char text[] = "  0.0%";
  text[4] = static_cast<char>('0' + permille % 10);
  for (int at = 2; at >= 0 && (at == 2 || permille >= 10); --at) {
    permille /= 10;
    text[at] = static_cast<char>('0' + permille % 10);
  }
  return text;
}

}  // namespace lha
