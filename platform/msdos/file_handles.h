// The host side of the DOS file handles, for the other services of this
// layer (platform/msdos only).
#pragma once

#include <sys/stat.h>

#include "platform/msdos/folder_entry.h"

namespace dos::host {

// The host descriptor behind a handle (0-2 are the standard streams); -1
// for a handle that is not open.
int HostDescriptor(int handle);

// Open (files.h) for reading, with the file's stat as it was opened.
int OpenToRead(const char* path, struct stat* opened);
// The same for an entry looked up already (Resolve), opened by what that
// look-up saw: kFileNotFound when it is missing. Its descriptor is left
// non-blocking, which costs a call less; the few file systems that honour
// that for a file answer a read with EAGAIN, and the reader then clears it.
int OpenToRead(const HostEntry& entry, struct stat* opened);

// BeginReplace (files.h) for an entry opened already (OpenEntryOf): a link
// under its name is refused (kAccessDenied) rather than followed, as
// BeginReplaceInFolder refuses one.
int BeginReplaceEntry(FolderEntry& entry);

}  // namespace dos::host
