// The settings block: 230 bytes, the same image in the program's data (the
// built-in settings) and at the start of the program file's tail, where the
// settings tool rewrites it.
//
//   0-1     length of the settings area, 196 (16-bit little-endian)
//   2-23    marker "<Vantor.KEMLI's WORK>" and a NUL
//   24-26   CR LF LF
//   27-33   version text "5.00  " and a NUL
//   34-229  the settings area, fields named by their ZAV.CFG keys
//
// Flags are bytes 0 or 1; one-character strings are a character and a NUL;
// colours are PC-98 text attributes (bit 0 shown, 1 blink, 2 reverse,
// 3 underline, 5-7 colour). Every field is a byte or a byte array, so the
// record has no padding and its bytes are the file's bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace zav {

struct SettingsBlock {
  uint16_t area_length;
  char marker[22];
  char line_break[3];
  char version[7];
  // The settings area.
  char PAGER[33];
  char EDITOR[33];
  uint8_t MKY_MV;
  uint8_t QQUIT;
  uint8_t END_MES;
  char H_LEV;  // '0', '1' or '2'
  uint8_t POP_WK;
  uint8_t ENCHAR;
  uint8_t H_KAN;
  uint8_t CRT_KO;
  uint8_t HIST;
  char SEL_MK[2];
  char unmarked_mark[2];  // unmarked directory entry
  char LZH_ML[2];
  char LZH_MR[2];
  char lzh_unmarked_mark[2];  // unmarked archive directory entry
  uint8_t MODE;
  uint8_t SEL_SORT;
  uint8_t SEL_DIR;
  uint8_t DIR_PACK;
  uint8_t LZH_NAME;
  uint8_t LZH_SORT;
  uint8_t LZH_DIR;
  uint8_t PK_DISP;
  uint8_t ESC_RET;
  uint8_t unread[5];
  uint8_t COLOR_00, COLOR_01, COLOR_02, COLOR_03, COLOR_04, COLOR_05, COLOR_06,
      COLOR_07, COLOR_08, COLOR_09, COLOR_10, COLOR_11, COLOR_12, COLOR_13,
      COLOR_14, COLOR_15, COLOR_16, COLOR_17, COLOR_18, COLOR_19, COLOR_20,
      COLOR_21, COLOR_22, COLOR_23, COLOR_24, COLOR_25, COLOR_26, COLOR_27,
      COLOR_28, COLOR_29, COLOR_30;
  uint8_t DRV_SV;
  uint8_t DRV_CR;
  uint8_t unread_132;
  uint8_t LZH_RA;
  uint8_t FEP_CTRL;
  uint8_t reserved[61];
};

inline constexpr size_t kSettingsBlockSize = 230;
inline constexpr size_t kSettingsAreaOffset = 34;
inline constexpr size_t kSettingsAreaLength = 196;
inline constexpr size_t kVersionOffset = 27;

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(SettingsBlock) == kSettingsBlockSize);
static_assert(offsetof(SettingsBlock, version) == kVersionOffset);
static_assert(offsetof(SettingsBlock, PAGER) == kSettingsAreaOffset + 0);
static_assert(offsetof(SettingsBlock, EDITOR) == kSettingsAreaOffset + 33);
static_assert(offsetof(SettingsBlock, MKY_MV) == kSettingsAreaOffset + 66);
static_assert(offsetof(SettingsBlock, H_LEV) == kSettingsAreaOffset + 69);
static_assert(offsetof(SettingsBlock, HIST) == kSettingsAreaOffset + 74);
static_assert(offsetof(SettingsBlock, SEL_MK) == kSettingsAreaOffset + 75);
static_assert(offsetof(SettingsBlock, lzh_unmarked_mark) ==
              kSettingsAreaOffset + 83);
static_assert(offsetof(SettingsBlock, MODE) == kSettingsAreaOffset + 85);
static_assert(offsetof(SettingsBlock, ESC_RET) == kSettingsAreaOffset + 93);
static_assert(offsetof(SettingsBlock, COLOR_00) == kSettingsAreaOffset + 99);
static_assert(offsetof(SettingsBlock, COLOR_30) == kSettingsAreaOffset + 129);
static_assert(offsetof(SettingsBlock, DRV_SV) == kSettingsAreaOffset + 130);
static_assert(offsetof(SettingsBlock, FEP_CTRL) == kSettingsAreaOffset + 134);
static_assert(offsetof(SettingsBlock, reserved) == kSettingsAreaOffset + 135);

// The built-in settings, as the program is shipped.
extern const SettingsBlock kBuiltInSettings;

// The settings in force: the built-in block, loaded over from the program
// file at start. The browsers change MODE, SEL_SORT, SEL_DIR, LZH_DIR,
// PK_DISP and CRT_KO for the rest of the run; nothing is written back.
extern SettingsBlock Settings;

}  // namespace zav
