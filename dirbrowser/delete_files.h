// Deleting the marked files (D, f5) and removing the cursor directory with
// everything in it (SHIFT+D, SHIFT+f5).
#pragma once

namespace zav {

// Message 15 on the marked set (nothing at all with no marks and the
// cursor on a directory); " 削 除 ＯＫ ? " and, after the bell, "本当にいいの ?"
// (a no shows message 10); then each marked file, in list order, gets the
// progress line "･Delete File : " and is deleted, its attributes cleared
// first so read-only files go too (a file that cannot be deleted keeps its
// attributes). ESC stops after the current file. The any-key pop-up, then
// the directory read again with the cursor keeping its index.
void DeleteMarkedFiles(int cursor);

// The two questions of every deletion, " 削 除 ＯＫ ? " and, after MS-DOS's
// bell, "本当にいいの ?": true when both are answered yes.
bool ConfirmDeletion();

}  // namespace zav
