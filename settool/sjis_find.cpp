#include "settool/sjis_find.h"

#include <cstdint>

#include "platform/sjis.h"

std::size_t FindCharacters(std::string_view text, std::string_view needle) {
  for (std::size_t i = 0; i + needle.size() <= text.size();) {
    if (text.compare(i, needle.size(), needle) == 0) return i;
    i += sjis::IsLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}
