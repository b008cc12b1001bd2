// Find-first and find-next over host folders.
//
// A search lists its folder's names once, at find-first (the folder's name
// store, shared with its name table), and looks at each entry when it
// answers it, relative to the folder it keeps open (at most 64 descriptors,
// one a search that has entries left). A search lives in one of 64 slots
// until it has answered its last entry; a new search takes a free slot, or
// the oldest search's when all 64 are taken, so that a walk which keeps one
// search for each level above the folder it searches loses none of them
// however many folders it searches. The DTA's reserved bytes hold the
// search's number (bytes 0-3), the index of the next entry (4-7), the flags
// of the entry last answered (8), its size in full (9-16) and the search's
// slot (17), so that a saved copy of the 21 bytes resumes the search where
// it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/entry_info.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/resolve.h"
#include "platform/msdos/wildcard.h"

namespace dos {
namespace {

constexpr size_t kSearchSlots = 64;
constexpr uint8_t kWalkBits = kAttrHidden | kAttrSystem | kAttrDirectory;

struct Found {
  std::string name;       // the DOS name
  std::string host_name;  // "." and ".." for those
  host::EntryInfo info;
};

// The entries of a search in the order they are answered: first `fixed`,
// looked at by find-first ("." and "..", or the one entry a name without
// wildcards finds), then the entries 0 to count - 1 of `names` that match
// the pattern and the attributes.
struct Search {
  uint32_t id = 0;  // 0: the slot is free
  uint8_t slot = 0;
  std::vector<Found> fixed;
  std::shared_ptr<const host::NameStore> names;
  uint32_t count = 0;
  host::FcbPattern pattern{"*.*"};
  uint8_t attributes = 0;
  std::string folder;  // host path
  struct stat folder_stat = {};
  int folder_fd = -1;  // see FolderFd
  bool folder_opened = false;
  // The entry answered last (its index + 1, as the DTA holds it), kept
  // for what the DTA has no room for.
  uint32_t answered = 0;
  host::EntryInfo answered_info;
};

Search searches[kSearchSlots];
uint32_t last_search_id = 0;

// The search's folder, opened when it is first needed (O_PATH: reading it
// is not needed to look at its entries) and kept while the search lives;
// -1 when it is no longer the folder that was listed.
int FolderFd(Search* search) {
  if (search->folder_opened) return search->folder_fd;
  search->folder_opened = true;
  int fd = open(search->folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 &&
      (fstat(fd, &st) != 0 || st.st_dev != search->folder_stat.st_dev ||
       st.st_ino != search->folder_stat.st_ino)) {
    close(fd);
    fd = -1;
  }
  search->folder_fd = fd;
  return fd;
}

void Release(Search* search) {
  if (search->folder_fd >= 0) close(search->folder_fd);
  *search = Search();
}

void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put64(uint8_t* at, uint64_t value) {
  Put32(at, static_cast<uint32_t>(value));
  Put32(at + 4, static_cast<uint32_t>(value >> 32));
}

uint32_t Get32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

bool Wanted(const host::EntryInfo& info, uint8_t attributes) {
  if ((attributes & kAttrOnlyDirectories) && !(info.attribute & kAttrDirectory))
    return false;
  return (info.attribute & kWalkBits & ~attributes) == 0;
}

// Answers the first entry from `index` on; a search with nothing left is
// released.
int Answer(Search* search, uint32_t index, FindData* data) {
  if (search->id == 0) return -kNoMoreFiles;
  Found listed;
  const Found* found = nullptr;
  for (;; ++index) {
    if (index < search->fixed.size()) {
      found = &search->fixed[index];
      break;
    }
    uint32_t entry = index - static_cast<uint32_t>(search->fixed.size());
    int fd = entry < search->count ? FolderFd(search) : -1;
    if (fd < 0) {
      Release(search);
      return -kNoMoreFiles;
    }
    std::string_view dos_name = search->names->DosName(entry);
    if (!search->pattern.Matches(dos_name)) continue;
    const char* host_name = search->names->HostName(entry).data();
    // Hidden by its name alone, or no directory by the listing: not worth
    // looking at unless asked for.
    if (host_name[0] == '.' && !(search->attributes & kAttrHidden)) continue;
    if ((search->attributes & kAttrOnlyDirectories) &&
        search->names->NotDirectory(entry))
      continue;
    if (!host::InfoAt(fd, host_name, search->folder_stat.st_dev,
                      &listed.info) ||
        !Wanted(listed.info, search->attributes))
      continue;  // gone since find-first, or not asked for
    listed.name = dos_name;
    found = &listed;
    break;
  }
  search->answered = index + 1;
  search->answered_info = found->info;
  std::memset(data, 0, sizeof *data);
  Put32(data->reserved, search->id);
  Put32(data->reserved + 4, index + 1);
  data->reserved[8] = found->info.flags;
  Put64(data->reserved + 9, found->info.full_size);
  data->reserved[17] = search->slot;
  data->attribute = found->info.attribute;
  data->time = found->info.time;
  data->date = found->info.date;
  data->size = found->info.size;
  std::memcpy(data->name, found->name.data(),
              found->name.size() < 12 ? found->name.size() : 12);
  return 0;
}

// A free slot, else the oldest search's.
uint8_t SlotForNewSearch() {
  size_t oldest = 0;
  for (size_t i = 0; i < kSearchSlots; ++i) {
    if (searches[i].id == 0) return static_cast<uint8_t>(i);
    if (last_search_id - searches[i].id > last_search_id - searches[oldest].id)
      oldest = i;
  }
  return static_cast<uint8_t>(oldest);
}

// The search that the DTA's reserved bytes name, or nullptr when it is no
// longer available.
Search* SearchOf(const FindData& data) {
  uint32_t id = Get32(data.reserved);
  Search& search = searches[data.reserved[17] % kSearchSlots];
  return id != 0 && search.id == id ? &search : nullptr;
}

// A folder listed again and again keeps the searches over its two latest
// listings; searches over older ones end, so that memory stays bounded.
void EndSearchesOverOldListings(const Search& newest) {
  const host::NameStore* previous = nullptr;
  uint32_t previous_id = 0;
  auto same_folder = [&](const Search& search) {
    return search.id != 0 && search.names != nullptr &&
           search.folder_stat.st_dev == newest.folder_stat.st_dev &&
           search.folder_stat.st_ino == newest.folder_stat.st_ino &&
           search.names != newest.names;
  };
  for (const Search& search : searches) {
    if (same_folder(search) && search.id - previous_id < UINT32_MAX / 2) {
      previous = search.names.get();
      previous_id = search.id;
    }
  }
  for (Search& search : searches)
    if (same_folder(search) && search.names.get() != previous) Release(&search);
}

// The folder part of a pattern ("." for none) and its last part.
void SplitPattern(std::string_view pattern, std::string* folder,
                  std::string* last) {
  size_t start = pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0;
  size_t cut = start;
  for (size_t i = start; i < pattern.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(pattern[i]);
    if (host::IsLeadByte(c)) {
      ++i;
    } else if (c == '\\' || c == '/') {
      cut = i + 1;
    }
  }
  *folder = std::string(pattern.substr(0, cut));
  if (cut == start) *folder += '.';
  *last = std::string(pattern.substr(cut));
}

// "." and ".." of a directory below a root: the folder and its parent.
void AddDotEntries(const host::HostEntry& folder, uint8_t attributes,
                   std::string_view last, bool wildcards,
                   std::vector<Found>* out) {
  if (folder.parts.empty() || !(attributes & kAttrDirectory)) return;
  const std::pair<const char*, const std::string&> dots[] = {
      {".", folder.path}, {"..", folder.folder}};
  for (const auto& [name, path] : dots) {
    if (wildcards ? !host::MatchesPattern(last, name) : last != name) continue;
    Found found{name, name, {}};
    if (!host::InfoOf(path, "", 0, &found.info)) continue;
    found.info.flags = 0;
    out->push_back(found);
  }
}

// Gives the search its number and a slot and answers its first entry; a
// search that finds nothing takes no slot.
int StartSearch(Search search, FindData* data) {
  search.id = last_search_id + 1 == 0 ? 1 : last_search_id + 1;
  search.slot = SlotForNewSearch();
  if (int result = Answer(&search, 0, data); result != 0) return result;
  last_search_id = search.id;
  Search& slot = searches[search.slot];
  Release(&slot);
  slot = std::move(search);
  if (slot.names) EndSearchesOverOldListings(slot);
  return 0;
}

}  // namespace

int FindFirst(const char* pattern, uint8_t attributes, FindData* data) {
  std::memset(data->reserved, 0, sizeof data->reserved);
  std::string folder_text, last;
  SplitPattern(pattern, &folder_text, &last);
  host::HostEntry folder;
  if (int result = host::Resolve(folder_text, &folder); result != 0)
    return result;
  Search search;
  if (folder.seen && !S_ISLNK(folder.st.st_mode))
    search.folder_stat = folder.st;
  else if (!folder.exists ||
           stat(folder.path.c_str(), &search.folder_stat) != 0)
    return -kPathNotFound;
  if (!S_ISDIR(search.folder_stat.st_mode)) return -kPathNotFound;
  if (last.empty() || attributes == kAttrVolume) return -kNoMoreFiles;

  bool wildcards = host::HasWildcards(last);
  AddDotEntries(folder, attributes, last, wildcards, &search.fixed);
  if (wildcards) {
    if (int result = host::ListNames(folder.path, search.folder_stat, -1,
                                     &search.names, &search.count);
        result != 0)
      return result;
    search.pattern = host::FcbPattern(last);
    search.attributes = attributes;
    search.folder = folder.path;
  } else if (last != "." && last != "..") {
    std::string host_name;
    host::Look look;
    look.folder = &search.folder_stat;
    if (host::FindEntry(folder.path, last, &host_name, &look) == 0) {
      Found found{
          host::DosNameIn(folder.path, host_name, &search.folder_stat),
          host_name,
          {}};
      if (host::InfoOf(host::JoinHostPath(folder.path, host_name), host_name,
                       search.folder_stat.st_dev, &found.info,
                       look.seen ? &look.entry : nullptr) &&
          Wanted(found.info, attributes))
        search.fixed.push_back(found);
    }
  }

  return StartSearch(std::move(search), data);
}

int FindFirstInside(const FindData& found, uint8_t attributes, FindData* data) {
  std::memset(data->reserved, 0, sizeof data->reserved);
  Search* parent = SearchOf(found);
  uint32_t answered = Get32(found.reserved + 4);
  if (parent == nullptr || parent->names == nullptr ||
      answered <= parent->fixed.size())
    return -kPathNotFound;
  uint32_t entry = answered - 1 - static_cast<uint32_t>(parent->fixed.size());
  const char* name = parent->names->HostName(entry).data();
  Search search;
  search.folder = host::JoinHostPath(parent->folder, name);
  // Opened relative to the folder the parent search keeps open, and kept
  // open for reading: the listing and the looks at the entries use it.
  int parent_fd = FolderFd(parent);
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  int fd = parent_fd >= 0 ? openat(parent_fd, name, kFlags)
                          : open(search.folder.c_str(), kFlags);
  if (fd < 0)
    return errno == EACCES || errno == EPERM ? -kAccessDenied : -kPathNotFound;
  search.folder_fd = fd;
  search.folder_opened = true;
  if (fstat(fd, &search.folder_stat) != 0) {
    Release(&search);
    return -kPathNotFound;
  }
  if (attributes & kAttrDirectory) {
    // "." and "..": the folder and the one the parent search lists.
    const std::pair<const char*, const struct stat&> dots[] = {
        {".", search.folder_stat}, {"..", parent->folder_stat}};
    for (const auto& [name, st] : dots) {
      Found dot{name, name, {}};
      host::InfoOfStat(st, "", st.st_dev, &dot.info);
      search.fixed.push_back(dot);
    }
  }
  if (int result = host::ListNames(search.folder, search.folder_stat, fd,
                                   &search.names, &search.count);
      result != 0) {
    Release(&search);
    return result;
  }
  search.pattern = host::FcbPattern("*.*");
  search.attributes = attributes;
  return StartSearch(std::move(search), data);
}

int FindNext(FindData* data) {
  Search* search = SearchOf(*data);
  if (search == nullptr) return -kNoMoreFiles;
  return Answer(search, Get32(data->reserved + 4), data);
}

uint8_t FindEntryFlags(const FindData& data) { return data.reserved[8]; }

uint64_t FindEntrySize(const FindData& data) {
  return Get32(data.reserved + 9) |
         static_cast<uint64_t>(Get32(data.reserved + 13)) << 32;
}

int FindEntryUnixStatus(const FindData& data, int64_t* seconds,
                        uint16_t* permissions) {
  Search* search = SearchOf(data);
  uint32_t answered = Get32(data.reserved + 4);
  if (search == nullptr || answered == 0) return -kNoMoreFiles;
  host::EntryInfo looked;
  const host::EntryInfo* info = &looked;
  uint32_t index = answered - 1;
  if (answered == search->answered) {
    info = &search->answered_info;
  } else if (index < search->fixed.size()) {
    info = &search->fixed[index].info;
  } else if (search->names != nullptr) {
    // A saved answer from earlier in the search: looked at again.
    const char* name =
        search->names
            ->HostName(index - static_cast<uint32_t>(search->fixed.size()))
            .data();
    int fd = FolderFd(search);
    if (fd < 0 || !host::InfoAt(fd, name, 0, &looked)) return -kFileNotFound;
  } else {
    return -kNoMoreFiles;
  }
  *seconds = info->modified;
  *permissions = info->permissions;
  return 0;
}

int FindHostName(const FindData& data, std::string* host_name) {
  host_name->clear();
  const Search* found = SearchOf(data);
  uint32_t answered = Get32(data.reserved + 4);
  if (found == nullptr || answered == 0) return -kNoMoreFiles;
  const Search& search = *found;
  uint32_t index = answered - 1;
  if (index < search.fixed.size()) {
    *host_name = search.fixed[index].host_name;
  } else {
    *host_name = search.names->HostName(
        index - static_cast<uint32_t>(search.fixed.size()));
  }
  return 0;
}

}  // namespace dos
