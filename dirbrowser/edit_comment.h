// Editing the comment of a file of the directory list (I, SHIFT+f10, and
// RIGHT in the one-column layout).
#pragma once

namespace zav {

// Edits the comment of list entry `index` (a file; on a directory nothing
// happens): in the one-column layout in place, at column 45 of its row;
// otherwise in the prompt "[ コメント ]". Both take at most 32 bytes and
// keep the case typed. RETURN stores the text (empty: no comment) and sets
// CommentsDirty; ESC keeps the comment. The entry is drawn again
// highlighted. Nothing reaches the disk until the comment file is written.
void EditComment(int index);

}  // namespace zav
