#include "platform/msdos/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/errors.h"
#include "platform/sjis.h"

namespace dos::host {
namespace {

constexpr size_t kFoldersKept = 256;

struct Folder {
  NameTable table;
  bool bound = false;
  uint64_t last_use = 0;
};

using FolderKey = std::pair<uint64_t, uint64_t>;  // device, inode

std::map<FolderKey, Folder> folders;
uint64_t use_clock = 0;

// Forgets the folders used longest ago once too many are remembered.
void Trim() {
  if (folders.size() <= kFoldersKept) return;
  std::vector<std::pair<uint64_t, FolderKey>> uses;
  for (auto& [key, folder] : folders) uses.emplace_back(folder.last_use, key);
  std::sort(uses.begin(), uses.end());
  for (size_t i = 0; i < uses.size() / 4; ++i) folders.erase(uses[i].second);
}

Folder* FolderOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return nullptr;
  Trim();
  Folder& folder = folders[{st.st_dev, st.st_ino}];
  folder.last_use = ++use_clock;
  return &folder;
}

bool Exists(const std::string& folder, const std::string& name) {
  struct stat st;
  return lstat(JoinHostPath(folder, name).c_str(), &st) == 0;
}

// Lists and binds; false when the folder cannot be listed.
bool Refresh(const std::string& path, Folder* folder,
             std::vector<std::string>* listing) {
  if (ListFolder(path, listing) != 0) return false;
  folder->table.Bind(*listing);
  folder->bound = true;
  return true;
}

}  // namespace

std::string JoinHostPath(const std::string& folder, const std::string& name) {
  if (name.empty()) return folder;
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

int ListFolder(const std::string& folder, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr)
    return errno == EACCES || errno == EPERM ? -kAccessDenied : -kPathNotFound;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names->begin(), names->end());
  return 0;
}

int FindEntry(const std::string& path, std::string_view part,
              std::string* host_name) {
  Folder* folder = FolderOf(path);
  if (folder == nullptr) return -kFileNotFound;
  std::string wanted = CanonicalPart(part);
  if (folder->bound) {
    const std::string* host = folder->table.HostNameOf(wanted);
    if (host != nullptr && Exists(path, *host)) {
      *host_name = *host;
      return 0;
    }
  }
  std::string spelled = sjis::ToUtf8(TrimmedPart(part));
  std::vector<std::string> listing;
  if (!Refresh(path, folder, &listing)) {
    if (!Exists(path, spelled)) return -kFileNotFound;
    *host_name = spelled;
    return 0;
  }
  if (const std::string* host = folder->table.HostNameOf(wanted)) {
    // A DOS name kept for an entry that is gone names nothing now.
    if (!std::binary_search(listing.begin(), listing.end(), *host))
      return -kFileNotFound;
    *host_name = *host;
    return 0;
  }
  const std::string* first = nullptr;
  for (const std::string& name : listing) {
    bool ok = true;
    if (UpperCaseDos(ShiftJisOf(name, &ok)) != wanted || !ok) continue;
    if (name == spelled) {
      first = &name;
      break;
    }
    if (first == nullptr) first = &name;
  }
  if (first == nullptr) return -kFileNotFound;
  *host_name = *first;
  return 0;
}

std::string DosNameIn(const std::string& path, const std::string& host_name) {
  if (host_name.empty()) return "";
  Folder* folder = FolderOf(path);
  std::vector<std::string> listing;
  if (folder != nullptr) {
    if (folder->bound) {
      if (const std::string* dos = folder->table.DosNameOf(host_name))
        return *dos;
    }
    if (Refresh(path, folder, &listing)) {
      if (const std::string* dos = folder->table.DosNameOf(host_name))
        return *dos;
    }
  }
  if (auto natural = NaturalDosName(host_name)) return *natural;
  return AliasName(AliasBasisOf(host_name), 1);
}

int NamesOf(const std::string& path, bool fresh,
            std::vector<std::string>* listing, const NameTable** table) {
  int result = ListFolder(path, listing);
  if (result != 0) return result;
  Folder* folder = FolderOf(path);
  if (folder == nullptr) return -kPathNotFound;
  if (fresh) folder->table.Clear();
  folder->table.Bind(*listing);
  folder->bound = true;
  *table = &folder->table;
  return 0;
}

}  // namespace dos::host
