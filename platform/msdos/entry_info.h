// What MS-DOS tells about an entry: attribute byte, time, date, size, and
// what an archiver stores beside them (platform/msdos only).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace dos::host {

struct EntryInfo {
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;  // saturated at 4,294,967,295; 0 for all but files
  uint64_t full_size = 0;  // the same, not saturated
  uint8_t flags = 0;  // kFindLink, kFindOtherFileSystem (drives.h)
  int64_t modified = 0;      // the host mtime, seconds since 1970 (UTC)
  uint16_t permissions = 0;  // rwxrwxrwx of the host mode
};

// The entry at `path` whose host name is `name` (for the hidden bit), in a
// folder on device `folder_device`. A link shows as its target; a dangling
// link as an empty ordinary file with the link's own time. False when the
// entry is gone. A caller that does not read the flags may pass device 0.
// `seen`: the entry's lstat when the caller has just taken it.
bool InfoOf(const std::string& path, const std::string& name,
            uint64_t folder_device, EntryInfo* info,
            const struct stat* seen = nullptr);

// The same for the entry `name` of the folder open as `folder_fd`: looked
// at relative to the folder, without walking its path again.
bool InfoAt(int folder_fd, const char* name, uint64_t folder_device,
            EntryInfo* info);

// The same from what stat told of the entry (not a link), whose host name
// is `name`; the flags get kFindOtherFileSystem as InfoOf gives it.
void InfoOfStat(const struct stat& st, const char* name, uint64_t folder_device,
                EntryInfo* info);

// The attribute bits of a stat mode: 10h, 20h or 04h, and 01h when the owner
// may not write.
uint8_t AttributeOfMode(unsigned mode);

}  // namespace dos::host
