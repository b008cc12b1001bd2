#include "settool/colour_value.h"

#include "platform/sjis.h"
#include "settool/settings_keys.h"
#include "settool/sjis_find.h"

namespace {

bool Contains(std::string_view line, const char* character) {
  return FindCharacters(line, character) != std::string_view::npos;
}

}  // namespace

int ColourAttribute(std::string_view line, int entry) {
  int attribute = 0;
  if (entry != kCursorMaskEntry) {
    const struct {
      const char* character;
      int attribute;
    } colours[] = {
        {"黒"_sj, 0x01}, {"青"_sj, 0x21}, {"赤"_sj, 0x41}, {"マ"_sj, 0x61},
        {"緑"_sj, 0x81}, {"シ"_sj, 0xA1}, {"黄"_sj, 0xC1}, {"白"_sj, 0xE1},
    };
    attribute = -1;
    for (const auto& colour : colours) {
      if (Contains(line, colour.character)) {
        attribute = colour.attribute;
        break;
      }
    }
    if (attribute < 0) return -1;
  }
  if (Contains(line, "ブ"_sj)) attribute |= 0x02;
  if (Contains(line, "反"_sj)) attribute |= 0x04;
  if (Contains(line, "下"_sj)) attribute |= 0x08;
  return attribute;
}
