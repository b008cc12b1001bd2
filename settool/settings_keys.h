// The keys of ZAV.CFG's setting lines and the fields they set.
//
// The settings area is the 196 bytes that follow the version text in the
// settings block at the end of zav's program file. Each key names one field
// of it: a command text of 33 bytes (NUL-terminated, at most 32 bytes of
// text), a one-character mark string of 2 bytes, a byte chosen by one digit,
// or, for COLOR_, the colour table of 31 attribute bytes at offset 99 (entry
// NN at 99 + NN). The table's order is the order in which keys are looked
// for in a line.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kSettingsAreaLength = 196;
inline constexpr int kTextValueLength = 32;  // bytes of a command text
inline constexpr int kColourTableOffset = 99;
inline constexpr int kColourEntries = 31;    // COLOR_00 to COLOR_30
inline constexpr int kCursorMaskEntry = 11;  // modifiers only, no colour

enum class ValueKind {
  kText,    // the value, up to 32 bytes, NUL-padded
  kDigit,   // one of `digits`, stored as the digit minus `digit_base`
  kMark,    // the first byte of the value
  kColour,  // a colour word and its modifiers
};

struct SettingsKey {
  const char* name;
  int offset;  // into the settings area
  ValueKind kind;
  const char* digits;  // kDigit only
  int digit_base;      // kDigit: '0' stores the number, 0 the character
};

extern const std::span<const SettingsKey> SettingsKeyTable;
