// Setting lines of ZAV.CFG: a key name padded with blanks to eight bytes,
// "=" in column 9, the value from column 10 ("PAGER   =type",
// "SEL_SORT=1", "COLOR_06=シアン下").
#pragma once

#include <cstdint>
#include <string_view>

#include "settool/settings_keys.h"

// The key of the Shift-JIS `line`, or nullptr when it names none (an
// association line). Keys are tried in table order, first in the name
// columns 1 to 8, then anywhere in the line, so a value that happens to
// contain an earlier key ("EDITOR  =C:\BIN\PAGER.EXE") does not move the
// line to that key.
const SettingsKey* FindSettingsKey(std::string_view line);

// Applies the setting line to the settings area (kSettingsAreaLength bytes).
// Returns false, with the area unchanged, when the line breaks a rule: no
// "=" in column 9, a value the key does not accept, a colour entry number
// that is not two digits from 00 to 30, a colour line without a colour, a
// mark that is half of a double-byte character.
bool ApplySettingLine(std::string_view line, const SettingsKey& key,
                      uint8_t* area);
