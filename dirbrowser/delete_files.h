// Deleting the marked files (D, f5) and removing the cursor directory with
// everything in it (SHIFT+D, SHIFT+f5).
#pragma once

#include "dirbrowser/file_entry.h"

namespace zav {

// Message 15 on the marked set (nothing at all with no marks and the
// cursor on a directory); " 削 除 ＯＫ ? " and, after the bell, "本当にいいの ?"
// (a no shows message 10); then each marked file, in list order, gets the
// progress line "･Delete File : " and is deleted (DeleteListedFile, so
// read-only files go too). ESC stops after the current file. The any-key
// pop-up, then the directory read again with the cursor keeping its index.
void DeleteMarkedFiles(int cursor);

// SHIFT+D on list entry `index`: only for a directory, and never "..",
// which would remove the listed directory's parent with everything in it
// (the whole drive below a first-level directory). After the two
// questions (a no ends it without a message) the directory goes with
// everything in it (RemoveDirectoryTree); the list is read again with the
// cursor keeping its index. A drive whose current directory cannot be
// moved out of the way gets message 5 and the any-key pop-up.
void RemoveCursorDirectory(int index);

// Deletes the listed file (in the current directory); one refused as
// read-only is deleted with its attributes cleared, and gets them back
// when it still cannot go. True when it is gone.
bool DeleteListedFile(const FileEntry& entry);

// Each marked file deleted with its progress line (ESC between files):
// the deletion's own walk, which the move to another drive takes too.
void DeleteEachMarkedFile();

// The two questions of every deletion, " 削 除 ＯＫ ? " and, after MS-DOS's
// bell, "本当にいいの ?": true when both are answered yes.
bool ConfirmDeletion();

}  // namespace zav
