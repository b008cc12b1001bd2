// The DOS names of the entries of host folders, remembered per folder for
// the run (platform/msdos only).
//
// Each folder (by device and inode, so every drive and every path that
// reaches it shares one table) has a NameTable (short_names.h). Looking a
// name up binds names only when the name is not bound yet, so a name the
// program holds keeps meaning the same entry while entries come and go;
// ListNames, used by find-first over a pattern, derives the table afresh
// from the listing, so that a listing shows the names any other process
// derives for the same folder.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/msdos/short_names.h"

namespace dos::host {

// The host names of a folder without "." and "..", in the order the host
// gives them. 0, or the negated error: kPathNotFound when it is gone,
// kAccessDenied unreadable.
int ListFolder(const std::string& folder, HostListing* names);
// The same for the folder open as `folder_fd` (for reading, at its start),
// which stays open and is read to its end.
int ListFolderAt(int folder_fd, HostListing* names);

// The host name of the entry of `folder` whose DOS name is `part` (any
// case, trailing dots ignored). A part that is no DOS name of the folder
// also finds a host name equal to it without regard to ASCII case
// ("LONGFILENAME.TXT" finds "LongFileName.txt"). In a folder that cannot be
// listed only the exact host spelling is found. 0, or -kFileNotFound;
// -kPathNotFound when `folder` is gone or no directory. On failure
// *host_name is the host name a new entry would get: the part without its
// trailing dots, converted to UTF-8.
//
// `look`, when given, carries what the caller knows and learns beyond the
// name: the folder's stat (through links) when it has just taken it, so
// that the folder is not looked at again, and, when the look-up looked at
// the entry it answers to see that it is there, the entry's own (lstat).
// A folder's stat from earlier (a batch's look at a drive, drives.h) is
// taken for which folder it is while the folder's names answer; where its
// times decide (a name the names lack), the folder is looked at now, and
// that look is handed back.
struct Look {
  const struct stat* folder = nullptr;
  bool folder_earlier = false;  // `folder` is a look from earlier
  bool seen = false;
  struct stat entry = {};
  bool folder_looked = false;  // the look-up looked at the folder itself
  struct stat folder_now = {};
};
int FindEntry(const std::string& folder, std::string_view part,
              std::string* host_name, Look* look = nullptr);

// The same in a folder held open (`folder_fd`, O_PATH will do): looked at
// relative to it, without walking its path again.
int FindEntryAt(int folder_fd, std::string_view part, std::string* host_name,
                Look* look = nullptr);

// The DOS name of the entry `host_name` of `folder` ("" for ""); the
// folder's stat when the caller has just taken it.
std::string DosNameIn(const std::string& folder, const std::string& host_name,
                      const struct stat* folder_stat = nullptr);

// Reads the folder and derives its names afresh: its entries are entries
// 0 to *count - 1 of *names, in byte order of their host names. 0 or the
// negated error of ListFolder.
int ListNames(const std::string& folder,
              std::shared_ptr<const NameStore>* names, uint32_t* count);
// The same for a folder that was just looked at (`st`, its stat), read
// through `fd` when it is open for reading (>= 0).
int ListNames(const std::string& folder, const struct stat& st, int fd,
              std::shared_ptr<const NameStore>* names, uint32_t* count);

// An entry made or removed through these services, so that the folder's
// remembered listing stays current without reading the folder again; the
// folder by its host path or held open.
void NoteAdded(const std::string& folder, const std::string& host_name);
void NoteAdded(int folder_fd, const std::string& host_name);
void NoteRemoved(const std::string& folder, const std::string& host_name);
void NoteRemoved(int folder_fd, const std::string& host_name);
// An entry of the folder renamed within it: NoteRemoved and NoteAdded in
// one look at the folder.
void NoteRenamed(int folder_fd, const std::string& from, const std::string& to);

// How many times a DOS name may have come to mean another entry (a folder
// whose names were derived afresh gave one to another entry, or a folder's
// names were forgotten): what a memory of looked-up names is checked with.
uint64_t NameChanges();

// A folder these services have just made, held open: its listing is
// known to be empty, so nothing is read to look a name up in it.
void NoteMadeEmpty(int folder_fd);

// "folder/name" without doubling the slash of the host root.
std::string JoinHostPath(const std::string& folder, const std::string& name);

}  // namespace dos::host
