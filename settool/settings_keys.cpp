#include "settool/settings_keys.h"

namespace {

constexpr SettingsKey Text(const char* name, int offset) {
  return {name, offset, ValueKind::kText, nullptr, 0};
}
constexpr SettingsKey Digit(const char* name, int offset, const char* digits,
                            int digit_base = '0') {
  return {name, offset, ValueKind::kDigit, digits, digit_base};
}
constexpr SettingsKey Flag(const char* name, int offset) {
  return Digit(name, offset, "01");
}
constexpr SettingsKey Mark(const char* name, int offset) {
  return {name, offset, ValueKind::kMark, nullptr, 0};
}

constexpr SettingsKey kKeys[] = {
    Text("PAGER", 0),
    Text("EDITOR", 33),
    Flag("MKY_MV", 66),
    Flag("QQUIT", 67),
    Flag("END_MES", 68),
    Digit("H_LEV", 69, "012", 0),  // the character itself, "0" to "2"
    Digit("POP_WK", 70, "012"),
    Flag("ENCHAR", 71),
    Flag("H_KAN", 72),
    Flag("CRT_KO", 73),
    Flag("HIST", 74),
    Mark("SEL_MK", 75),
    Mark("LZH_ML", 79),
    Mark("LZH_MR", 81),
    Digit("MODE", 85, "1235"),
    Digit("SEL_SORT", 86, "12345", '1'),  // sort keys 0 to 4
    Flag("SEL_DIR", 87),
    Flag("DIR_PACK", 88),
    Flag("LZH_NAME", 89),
    Digit("LZH_SORT", 90, "12345"),  // sort keys 1 to 5
    Flag("LZH_DIR", 91),
    Flag("PK_DISP", 92),
    Flag("ESC_RET", 93),
    Flag("DRV_SV", 130),
    Flag("DRV_CR", 131),
    Flag("LZH_RA", 133),
    Flag("FEP_CTRL", 134),
    {"COLOR_", kColourTableOffset, ValueKind::kColour, nullptr, 0},
};

}  // namespace

const std::span<const SettingsKey> SettingsKeyTable(kKeys);
