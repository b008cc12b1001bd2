// An entry named in a host folder held open (platform/msdos only): what the
// services that make, replace and delete entries act on, relative to the
// folder, so that the folder they look at is the folder they change.
//
// OpenEntry takes a DOS path as every service does (links on the way are
// followed, as resolve.h tells). OpenEntryIn takes a folder handle
// (OpenFolder, EnterFolder: drives.h) and one name in it, looked up as
// everywhere (DOS names, long host names): nothing is resolved again, so
// an entry deep below a folder costs what one beside it costs.
// OpenEntryBelow takes a folder, a DOS path that may lead through links,
// and a relative path below it whose directories are entered one at a time
// as EnterFolder enters them, never through a symbolic link.
//
// Folder handles are kept here: each holds a host folder open (O_PATH).
#pragma once

#include <string>
#include <string_view>

#include "platform/msdos/resolve.h"

namespace dos::host {

struct FolderEntry {
  int folder_fd = -1;   // the folder holding the entry (O_PATH), closed at
                        // the end unless taken (set to -1) or held
  bool held = false;    // folder_fd belongs to a folder handle
  bool kept = false;    // folder_fd is a batch's (OpenEntryKept)
  std::string folder;   // its host path, for the folder's names ("" held)
  std::string name;     // the entry's host name; "" for a drive's root
  std::string written;  // the last part as written; "" for a drive's root
  bool exists = false;

  FolderEntry() = default;
  FolderEntry(const FolderEntry&) = delete;
  FolderEntry& operator=(const FolderEntry&) = delete;
  ~FolderEntry();

  // The folder's descriptor for keeping beyond the entry (a replace
  // handle's folder): taken from the entry, or a copy of a held one. -1
  // when no descriptor is left. A kept one is lent as it is (*lent): the
  // batch closes it.
  int TakeFolder(bool* lent);
};

// 0, or the errors of Resolve (resolve.h).
int OpenEntry(std::string_view dos_path, FolderEntry* out);
// The same for a path resolved already: its folder opened by its host path.
// 0, or -kPathNotFound when the folder cannot be opened.
int OpenEntryOf(const HostEntry& resolved, FolderEntry* out);
// The same within a batch (drives.h) for a folder written into again and
// again (COPY's destination): its descriptor is kept from one entry to the
// next while the look-up's own look at the folder shows the kept one (the
// descriptor keeps its inode, so the same device and inode are that very
// folder), and closed by CloseKeptFolder at the batch's end. Whatever
// borrows it must be done with it before then. Outside a batch,
// OpenEntryOf.
int OpenEntryKept(const HostEntry& resolved, FolderEntry* out);
void CloseKeptFolder();

// 0, or -kInvalidHandle for a handle that is not open; -kPathNotFound when
// `name` is not one part that may name an entry (empty, a drive, a root,
// "." or "..", a separator inside).
int OpenEntryIn(int folder, const char* name, FolderEntry* out);

// act(entry) on the entry OpenEntry or OpenEntryIn opens, answering what
// it answers, or the error that kept the entry from being opened.
// 0, or the errors of OpenFolder for `folder`; -kPathNotFound when
// `relative` is empty, names a drive or the root, holds a "." or ".."
// part, or a part on the way is missing or not a directory; -kAccessDenied
// when a part on the way is a symbolic link (the last part may be one: it
// is the entry itself).
int OpenEntryBelow(const char* folder, const char* relative, FolderEntry* out);

template <typename Act>
int WithEntry(std::string_view dos_path, Act act) {
  FolderEntry entry;
  int result = OpenEntry(dos_path, &entry);
  return result != 0 ? result : act(entry);
}

template <typename Act>
int WithEntryIn(int folder, const char* name, Act act) {
  FolderEntry entry;
  int result = OpenEntryIn(folder, name, &entry);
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

// Folder handles: HoldFolder takes over an open descriptor and answers its
// handle (-kTooManyOpenFiles, closing it, when too many are held);
// HeldFolder answers the descriptor of a handle (-1 when it is not open);
// ReleaseFolder closes it; UnholdFolder frees the handle and answers its
// descriptor, which the caller then owns.
int HoldFolder(int fd);
int HeldFolder(int folder);
int ReleaseFolder(int folder);
int UnholdFolder(int folder);
// PinFolder keeps a held folder's descriptor open (answered, -1 when the
// handle is not open) until UnpinFolder, even if its handle is released
// meanwhile: what a file to be named in the folder holds instead of a
// descriptor of its own (one system call less to take, one to give back).
int PinFolder(int folder);
void UnpinFolder(int folder);

}  // namespace dos::host
