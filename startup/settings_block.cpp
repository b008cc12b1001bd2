#include "startup/settings_block.h"

namespace zav {

constexpr SettingsBlock kBuiltInSettings = {
    .area_length = kSettingsAreaLength,
    .marker = "<Vantor.KEMLI's WORK>",
    .line_break = {'\r', '\n', '\n'},
    .version = "5.00  ",
    .PAGER = "type",
    .EDITOR = "vz",
    .MKY_MV = 1,
    .QQUIT = 0,
    .END_MES = 1,
    .H_LEV = '2',
    .POP_WK = 2,
    .ENCHAR = 0,
    .H_KAN = 0,
    .CRT_KO = 0,
    .HIST = 0,
    .SEL_MK = ">",
    .unmarked_mark = " ",
    .LZH_ML = ">",
    .LZH_MR = "<",
    .lzh_unmarked_mark = "\x0F",
    .MODE = 2,
    .SEL_SORT = 4,
    .SEL_DIR = 1,
    .DIR_PACK = 0,
    .LZH_NAME = 0,
    .LZH_SORT = 1,
    .LZH_DIR = 1,
    .PK_DISP = 0,
    .ESC_RET = 0,
    .unread = {1, 2, 3, 4, 5},
    .COLOR_00 = 0x06,
    .COLOR_01 = 0x81,  // directory header: frame, labels
    .COLOR_02 = 0xE1,  // directory header: title
    .COLOR_03 = 0xA1,  // archive header: frame, labels
    .COLOR_04 = 0xE1,  // archive header: title
    .COLOR_05 = 0xE1,  // header values
    .COLOR_06 = 0xA9,  // function-key labels
    .COLOR_07 = 0xE1,  // mark of a marked entry
    .COLOR_08 = 0xA1,  // directory names
    .COLOR_09 = 0xC1,  // file names
    .COLOR_10 = 0x81,  // read-only file names
    .COLOR_11 = 0x04,  // cursor mask
    .COLOR_12 = 0xA1,  // tree: "Tree=" label
    .COLOR_13 = 0xC1,  // tree: path
    .COLOR_14 = 0xE1,  // tree lines, idle file listing
    .COLOR_15 = 0xC5,  // tree cursor
    .COLOR_16 = 0xA5,  // tree cursor on the current directory
    .COLOR_17 = 0x00,
    .COLOR_18 = 0x81,  // archive directory view: marks
    .COLOR_19 = 0xA1,  // archive directory view
    .COLOR_20 = 0xE1,  // archive directory view entries
    .COLOR_21 = 0xC5,  // archive directory view cursor
    .COLOR_22 = 0x00,
    .COLOR_23 = 0xA1,  // pop-up frames
    .COLOR_24 = 0x81,  // pop-up titles and prompts
    .COLOR_25 = 0xE5,  // pop-up contents
    .COLOR_26 = 0xC1,  // counts row
    .COLOR_27 = 0x00,
    .COLOR_28 = 0x00,
    .COLOR_29 = 0x00,
    .COLOR_30 = 0x00,
    .DRV_SV = 0,
    .DRV_CR = 1,
    .unread_132 = 0,
    .LZH_RA = 0,
    .FEP_CTRL = 0,
    .reserved = {},
};

SettingsBlock Settings = kBuiltInSettings;

}  // namespace zav
