// Editing the cursor member's comment in the archive list. The comments go
// back into the archive when the browser is left (CommentsDirty).
#pragma once

namespace zav {

// With comments on the page (PK_DISP), in place on the cursor line from
// column 46; otherwise in the "[ コメント ]" prompt. At most 32 bytes, kept
// in the case typed. Returns true when RETURN stored the text (and set
// CommentsDirty), false for ESC (nothing changed).
bool EditMemberComment();

}  // namespace zav
