// Find-first and find-next over host folders.
//
// A search lists its folder once, at find-first, into one of 64 slots
// (reused oldest first). The DTA's reserved bytes hold the search's number
// (bytes 0-3), the index of the next entry (4-7) and the flags of the entry
// last answered (8), so that a saved copy of the 21 bytes resumes the search
// where it was.
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/drive_map.h"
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
  std::string name;  // the DOS name
  host::EntryInfo info;
};

struct Search {
  uint32_t id = 0;
  std::vector<Found> entries;
};

Search searches[kSearchSlots];
uint32_t last_search_id = 0;

void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

int Answer(const Search& search, uint32_t index, FindData* data) {
  if (search.id == 0 || index >= search.entries.size()) return -kNoMoreFiles;
  const Found& found = search.entries[index];
  std::memset(data, 0, sizeof *data);
  Put32(data->reserved, search.id);
  Put32(data->reserved + 4, index + 1);
  data->reserved[8] = found.info.flags;
  data->attribute = found.info.attribute;
  data->time = found.info.time;
  data->date = found.info.date;
  data->size = found.info.size;
  std::memcpy(data->name, found.name.data(),
              found.name.size() < 12 ? found.name.size() : 12);
  return 0;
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

bool Wanted(const host::EntryInfo& info, uint8_t attributes) {
  return (info.attribute & kWalkBits & ~attributes) == 0;
}

// "." and ".." of a directory below a root: the folder and its parent.
void AddDotEntries(const host::HostEntry& folder, uint8_t attributes,
                   std::string_view last, bool wildcards,
                   std::vector<Found>* out) {
  if (folder.parts.empty() || !(attributes & kAttrDirectory)) return;
  const host::Drive& drive = host::DriveAt(folder.drive);
  std::vector<std::string> up(folder.parts.begin(), folder.parts.end() - 1);
  const std::pair<const char*, std::string> dots[] = {
      {".", folder.path}, {"..", host::HostPathOf(drive, up)}};
  for (const auto& [name, path] : dots) {
    if (wildcards ? !host::MatchesPattern(last, name) : last != name) continue;
    Found found{name, {}};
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
  struct stat folder_stat;
  if (!folder.exists || stat(folder.path.c_str(), &folder_stat) != 0 ||
      !S_ISDIR(folder_stat.st_mode))
    return -kPathNotFound;
  if (last.empty() || attributes == kAttrVolume) return -kNoMoreFiles;

  std::vector<Found> entries;
  bool wildcards = host::HasWildcards(last);
  AddDotEntries(folder, attributes, last, wildcards, &entries);
  auto add = [&](const std::string& host_name, const std::string& dos_name) {
    Found found{dos_name, {}};
    if (host::InfoOf(host::JoinHostPath(folder.path, host_name), host_name,
                     folder_stat.st_dev, &found.info) &&
        Wanted(found.info, attributes))
      entries.push_back(found);
  };
  if (wildcards) {
    std::vector<std::string> listing;
    const host::NameTable* names;
    if (int result = host::NamesOf(folder.path, true, &listing, &names);
        result != 0)
      return result;
    for (const std::string& host_name : listing) {
      const std::string* dos_name = names->DosNameOf(host_name);
      if (dos_name != nullptr && host::MatchesPattern(last, *dos_name))
        add(host_name, *dos_name);
    }
  } else if (last != "." && last != "..") {
    std::string host_name;
    if (host::FindEntry(folder.path, last, &host_name) == 0)
      add(host_name, host::DosNameIn(folder.path, host_name));
  }
  if (entries.empty()) return -kNoMoreFiles;

  if (++last_search_id == 0) last_search_id = 1;  // 0 marks "no search"
  Search& search = searches[last_search_id % kSearchSlots];
  search.id = last_search_id;
  search.entries = std::move(entries);
  return Answer(search, 0, data);
}

int FindNext(FindData* data) {
  uint32_t id = Get32(data->reserved);
  uint32_t index = Get32(data->reserved + 4);
  const Search& search = searches[id % kSearchSlots];
  if (id == 0 || search.id != id) return -kNoMoreFiles;
  return Answer(search, index, data);
}

uint8_t FindEntryFlags(const FindData& data) { return data.reserved[8]; }

}  // namespace dos
