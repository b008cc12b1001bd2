// Find-first and find-next over host folders.
//
// A search lists its folder's names once, at find-first (the folder's name
// store, shared with its name table), and looks at each entry when it
// answers it, relative to the folder kept open. A search lives in one of 64
// slots (reused oldest first) until it has answered its last entry. The
// DTA's reserved bytes hold the search's number (bytes 0-3), the index of
// the next entry (4-7), the flags of the entry last answered (8) and its
// size in full (9-16), so that a saved copy of the 21 bytes resumes the
// search where it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  std::vector<Found> fixed;
  std::shared_ptr<const host::NameStore> names;
  uint32_t count = 0;
  host::FcbPattern pattern{"*.*"};
  uint8_t attributes = 0;
  std::string folder;  // host path
  struct stat folder_stat = {};
};

Search searches[kSearchSlots];
uint32_t last_search_id = 0;

// The folder of the search that answered last, open (O_PATH: reading it is
// not needed to look at its entries). -1 when it could not be opened.
struct OpenFolder {
  uint32_t search = 0;
  int fd = -1;
};
OpenFolder open_folder;

void CloseFolder() {
  if (open_folder.fd >= 0) close(open_folder.fd);
  open_folder = OpenFolder();
}

// The search's folder, when it is still the folder that was listed.
int FolderFd(const Search& search) {
  if (open_folder.search == search.id) return open_folder.fd;
  CloseFolder();
  int fd = open(search.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 &&
      (fstat(fd, &st) != 0 || st.st_dev != search.folder_stat.st_dev ||
       st.st_ino != search.folder_stat.st_ino)) {
    close(fd);
    fd = -1;
  }
  open_folder = OpenFolder{search.id, fd};
  return fd;
}

void Release(Search* search) {
  if (open_folder.search == search->id) CloseFolder();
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
    int fd = entry < search->count ? FolderFd(*search) : -1;
    if (fd < 0) {
      Release(search);
      return -kNoMoreFiles;
    }
    std::string_view dos_name = search->names->DosName(entry);
    if (!search->pattern.Matches(dos_name)) continue;
    const char* host_name = search->names->HostName(entry).data();
    // Hidden by its name alone: not worth looking at unless asked for.
    if (host_name[0] == '.' && !(search->attributes & kAttrHidden)) continue;
    if (!host::InfoAt(fd, host_name, search->folder_stat.st_dev,
                      &listed.info) ||
        !Wanted(listed.info, search->attributes))
      continue;  // gone since find-first, or not asked for
    listed.name = dos_name;
    found = &listed;
    break;
  }
  std::memset(data, 0, sizeof *data);
  Put32(data->reserved, search->id);
  Put32(data->reserved + 4, index + 1);
  data->reserved[8] = found->info.flags;
  Put64(data->reserved + 9, found->info.full_size);
  data->attribute = found->info.attribute;
  data->time = found->info.time;
  data->date = found->info.date;
  data->size = found->info.size;
  std::memcpy(data->name, found->name.data(),
              found->name.size() < 12 ? found->name.size() : 12);
  return 0;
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

}  // namespace

int FindFirst(const char* pattern, uint8_t attributes, FindData* data) {
  std::memset(data->reserved, 0, sizeof data->reserved);
  std::string folder_text, last;
  SplitPattern(pattern, &folder_text, &last);
  host::HostEntry folder;
  if (int result = host::Resolve(folder_text, &folder); result != 0)
    return result;
  Search search;
  if (!folder.exists || stat(folder.path.c_str(), &search.folder_stat) != 0 ||
      !S_ISDIR(search.folder_stat.st_mode))
    return -kPathNotFound;
  if (last.empty() || attributes == kAttrVolume) return -kNoMoreFiles;

  bool wildcards = host::HasWildcards(last);
  AddDotEntries(folder, attributes, last, wildcards, &search.fixed);
  if (wildcards) {
    if (int result = host::ListNames(folder.path, &search.names, &search.count);
        result != 0)
      return result;
    search.pattern = host::FcbPattern(last);
    search.attributes = attributes;
    search.folder = folder.path;
  } else if (last != "." && last != "..") {
    std::string host_name;
    if (host::FindEntry(folder.path, last, &host_name) == 0) {
      Found found{host::DosNameIn(folder.path, host_name), host_name, {}};
      if (host::InfoOf(host::JoinHostPath(folder.path, host_name), host_name,
                       search.folder_stat.st_dev, &found.info) &&
          Wanted(found.info, attributes))
        search.fixed.push_back(found);
    }
  }

  // A search that finds nothing takes no slot.
  search.id = last_search_id + 1 == 0 ? 1 : last_search_id + 1;
  if (int result = Answer(&search, 0, data); result != 0) return result;
  last_search_id = search.id;
  Search& slot = searches[search.id % kSearchSlots];
  Release(&slot);
  slot = std::move(search);
  if (slot.names) EndSearchesOverOldListings(slot);
  return 0;
}

int FindNext(FindData* data) {
  uint32_t id = Get32(data->reserved);
  uint32_t index = Get32(data->reserved + 4);
  Search& search = searches[id % kSearchSlots];
  if (id == 0 || search.id != id) return -kNoMoreFiles;
  return Answer(&search, index, data);
}

uint8_t FindEntryFlags(const FindData& data) { return data.reserved[8]; }

uint64_t FindEntrySize(const FindData& data) {
  return Get32(data.reserved + 9) |
         static_cast<uint64_t>(Get32(data.reserved + 13)) << 32;
}

int FindHostName(const FindData& data, std::string* host_name) {
  host_name->clear();
  uint32_t id = Get32(data.reserved);
  uint32_t answered = Get32(data.reserved + 4);
  const Search& search = searches[id % kSearchSlots];
  if (id == 0 || search.id != id || answered == 0) return -kNoMoreFiles;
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
