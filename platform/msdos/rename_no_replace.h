// A host rename that never replaces its target (platform/msdos only).
#pragma once

#include <string>

namespace dos::host {

// Renames `from` to `to` unless `to` exists: renameat2 with
// RENAME_NOREPLACE; where the file system lacks it, a hard link and the
// removal of the old name (atomic as well); where the file system has no
// hard links either, or for a directory, a check for `to` and a plain
// rename, whose only window is another program creating `to` in between.
// 0 or the negated dos::Error (kFileExists when `to` exists).
int RenameNoReplace(const std::string& from, const std::string& to);
// The same for names relative to open folders (or AT_FDCWD).
int RenameNoReplaceAt(int from_folder, const std::string& from, int to_folder,
                      const std::string& to);

// The same without the first two ways, so tests reach the fallbacks.
int RenameByLink(int from_folder, const std::string& from, int to_folder,
                 const std::string& to);
int RenameAfterCheck(int from_folder, const std::string& from, int to_folder,
                     const std::string& to);

}  // namespace dos::host
