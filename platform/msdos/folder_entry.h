// An entry named in a host folder held open (platform/msdos only): what the
// services that make, replace and delete entries act on, relative to the
// folder, so that the folder they look at is the folder they change.
//
// OpenEntry takes a DOS path as every service does (links on the way are
// followed, as resolve.h tells). OpenEntryBelow takes a folder, a DOS path
// that may lead through links, and a relative path below it whose parts are
// entered one at a time, each relative to the one before and never through
// a symbolic link: no link below the folder (planted there, or swapped in
// for a directory after a check) can lead a change anywhere else. The names
// of the parts are looked up as everywhere (DOS names, long host names).
#pragma once

#include <string>
#include <string_view>

namespace dos::host {

struct FolderEntry {
  int folder_fd = -1;   // the folder holding the entry (O_PATH), closed at
                        // the end unless taken (set to -1)
  std::string folder;   // its host path, for the folder's names
  std::string name;     // the entry's host name; "" for a drive's root
  std::string written;  // the last part as written; "" for a drive's root
  bool exists = false;

  FolderEntry() = default;
  FolderEntry(const FolderEntry&) = delete;
  FolderEntry& operator=(const FolderEntry&) = delete;
  ~FolderEntry();
};

// 0, or the errors of Resolve (resolve.h).
int OpenEntry(std::string_view dos_path, FolderEntry* out);

// 0, or the errors of Resolve for `folder` (-kPathNotFound as well when it
// is no directory); -kPathNotFound when `relative` is empty, names a drive
// or the root, holds a "." or ".." part, or a part on the way is missing or
// not a directory; -kAccessDenied when a part on the way is a symbolic
// link (the last part may be one: it is the entry itself).
int OpenEntryBelow(const char* folder, const char* relative, FolderEntry* out);

// act(entry) on the entry OpenEntry or OpenEntryBelow opens, answering
// what it answers, or the error that kept the entry from being opened.
template <typename Act>
int WithEntry(std::string_view dos_path, Act act) {
  FolderEntry entry;
  int result = OpenEntry(dos_path, &entry);
  return result != 0 ? result : act(entry);
}

template <typename Act>
int WithEntryBelow(const char* folder, const char* relative, Act act) {
  FolderEntry entry;
  int result = OpenEntryBelow(folder, relative, &entry);
  return result != 0 ? result : act(entry);
}

// The entry of an existing host path (its folder's links followed), for a
// path taken from the host itself (the target of a link). 0, or
// -kPathNotFound when its folder cannot be opened.
int OpenHostEntry(const std::string& host_path, FolderEntry* out);

}  // namespace dos::host
