// MS-DOS's definitions of the cursor and editing keys while a text field is
// edited: INS, DEL, UP, LEFT, RIGHT, DOWN and HOME/CLR then send the single
// control codes the line editor acts on (16h, 07h, 05h, 13h, 04h, 18h,
// 17h), and afterwards their own definitions again, so a child program
// started later sees its normal keys.
#pragma once

namespace zav {

enum EditKeyCodesMode : int { kSaveAndSetEditKeys = 0, kRestoreEditKeys = 1 };

void SetEditKeyCodes(int mode);

}  // namespace zav
