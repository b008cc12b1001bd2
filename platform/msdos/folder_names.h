// The DOS names of the entries of host folders, remembered per folder for
// the run (platform/msdos only).
//
// Each folder (by device and inode, so every drive and every path that
// reaches it shares one table) has a NameTable (short_names.h). Looking a
// name up binds names only when the name is not bound yet, so a name the
// program holds keeps meaning the same entry while entries come and go;
// NamesOf with `fresh`, used by find-first over a pattern, derives the table
// afresh from the listing, so that a listing shows the names any other process
// derives for the same folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/msdos/short_names.h"

namespace dos::host {

// The host names of a folder without "." and "..", in byte order. 0, or the
// negated error: kPathNotFound when it is gone, kAccessDenied unreadable.
int ListFolder(const std::string& folder, std::vector<std::string>* names);

// The host name of the entry of `folder` whose DOS name is `part` (any
// case, trailing dots ignored). A part that is no DOS name of the folder
// also finds a host name equal to it without regard to ASCII case
// ("LONGFILENAME.TXT" finds "LongFileName.txt"). In a folder that cannot be
// listed only the exact host spelling is found. 0, or -kFileNotFound.
int FindEntry(const std::string& folder, std::string_view part,
              std::string* host_name);

// The DOS name of the entry `host_name` of `folder` ("" for "").
std::string DosNameIn(const std::string& folder, const std::string& host_name);

// The folder's listing (byte order) and its names: derived afresh when
// `fresh`, else the names given so far and names for new entries. The table
// stays valid until the next call into this module. 0 or the negated error
// of ListFolder.
int NamesOf(const std::string& folder, bool fresh,
            std::vector<std::string>* listing, const NameTable** table);

// An entry made or removed through these services, so that the folder's
// remembered listing stays current without reading the folder again.
void NoteAdded(const std::string& folder, const std::string& host_name);
void NoteRemoved(const std::string& folder, const std::string& host_name);

// "folder/name" without doubling the slash of the host root.
std::string JoinHostPath(const std::string& folder, const std::string& name);

}  // namespace dos::host
