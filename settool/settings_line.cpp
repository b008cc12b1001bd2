#include "settool/settings_line.h"

#include <algorithm>
#include <cstring>

#include "platform/sjis.h"
#include "settool/colour_value.h"
#include "settool/sjis_find.h"

namespace {

constexpr std::size_t kEqualsColumn = 8;  // column 9, counted from 0
constexpr std::size_t kEntryColumn = 6;   // COLOR_NN: NN in columns 7 and 8

const SettingsKey* FirstKeyIn(std::string_view text) {
  for (const SettingsKey& key : SettingsKeyTable) {
    if (FindCharacters(text, key.name) != std::string_view::npos) return &key;
  }
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The colour entry named in columns 7 and 8, or -1.
int ColourEntry(std::string_view line) {
  char tens = line[kEntryColumn], ones = line[kEntryColumn + 1];
  if (!IsDigit(tens) || !IsDigit(ones)) return -1;
  int entry = (tens - '0') * 10 + (ones - '0');
  return entry < kColourEntries ? entry : -1;
}

}  // namespace

const SettingsKey* FindSettingsKey(std::string_view line) {
  const SettingsKey* key = FirstKeyIn(line.substr(0, kEqualsColumn));
  return key ? key : FirstKeyIn(line);
}

bool ApplySettingLine(std::string_view line, const SettingsKey& key,
                      uint8_t* area) {
  if (line.size() <= kEqualsColumn || line[kEqualsColumn] != '=') return false;
  std::string_view value = line.substr(kEqualsColumn + 1);
  // The first byte of the value, or its terminating NUL when it is empty.
  char first = value.empty() ? '\0' : value[0];
  uint8_t* field = area + key.offset;
  switch (key.kind) {
    case ValueKind::kText: {
      std::size_t length =
          std::min<std::size_t>(value.size(), kTextValueLength);
      std::memset(field, 0, kTextValueLength);
      std::memcpy(field, value.data(), length);
      return true;
    }
    case ValueKind::kDigit:
      if (first == '\0' || !std::strchr(key.digits, first)) return false;
      *field = static_cast<uint8_t>(first - key.digit_base);
      return true;
    case ValueKind::kMark:
      // One byte of room: a double-byte character would be cut in half.
      if (sjis::IsLeadByte(static_cast<uint8_t>(first))) return false;
      *field = static_cast<uint8_t>(first);
      return true;
    case ValueKind::kColour: {
      int entry = ColourEntry(line);
      if (entry < 0) return false;
      int attribute = ColourAttribute(line, entry);
      if (attribute < 0) return false;
      field[entry] = static_cast<uint8_t>(attribute);
      return true;
    }
  }
  return false;
}
