#include "platform/msdos/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/errors.h"

namespace dos::host {
namespace {

constexpr size_t kFoldersKept = 256;

// What is known of one folder. The names there are trusted as its listing
// while the folder's modification and change times and size are those seen
// when it was read; changes made through these services keep it up to date
// themselves, so a folder being filled is not read again for every new
// name.
struct Folder {
  NameTable table;
  bool bound = false;
  bool listed = false;  // the table's present entries are the listing
  struct timespec mtime = {}, ctime = {};
  off_t size = 0;
  // Upper-case Shift-JIS form of the present host names -> the first such
  // name in byte order (kept in the map's text), and how many share it;
  // kept up to date by the changes noted here, so a folder being filled is
  // not indexed again.
  struct Spellings {
    uint32_t first = 0;
    uint32_t first_length = 0;
    uint32_t count = 0;
  };
  TextMap<Spellings> by_upper;
  bool indexed = false;
  uint64_t last_use = 0;
};

using FolderKey = std::pair<uint64_t, uint64_t>;  // device, inode

struct FolderKeyHash {
  size_t operator()(const FolderKey& key) const {
    return std::hash<uint64_t>()(key.first * 0x9E3779B97F4A7C15u ^ key.second);
  }
};

// Looked up for every name: hashed, not a tree of pointers to follow.
std::unordered_map<FolderKey, Folder, FolderKeyHash> folders;
uint64_t use_clock = 0;
uint64_t name_changes = 0;

// A name as the folder was read, with what its kind tells: a link may lead
// to a directory, and an unknown kind is looked at later.
void AddListed(std::string_view name, unsigned char type, HostListing* names) {
  if (name == "." || name == "..") return;
  names->Add(name, type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN);
}

// The names of the open folder (nullptr: the errno of the opening), which
// is closed afterwards.
int ReadFolder(DIR* dir, HostListing* names) {
  *names = HostListing();
  if (dir == nullptr)
    return errno == EACCES || errno == EPERM ? -kAccessDenied : -kPathNotFound;
  while (struct dirent* entry = readdir(dir))
    AddListed(entry->d_name, entry->d_type, names);
  closedir(dir);
  return 0;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The folders whose names were forgotten. Read again, such a folder may
// give its aliases to other entries than before, which nothing can tell
// then: that counts as a name change. Counting it only then, not when the
// names are forgotten, keeps a memory of looked-up names through a walk
// deeper than the folders kept, which never reads a forgotten folder
// again. Past this many, all count as changed at once.
constexpr size_t kForgottenKept = 1 << 16;
std::unordered_set<FolderKey, FolderKeyHash> forgotten;

// Forgets the folders used longest ago once too many are remembered.
void Trim() {
  if (folders.size() <= kFoldersKept) return;
  std::vector<std::pair<uint64_t, FolderKey>> uses;
  for (auto& [key, folder] : folders) uses.emplace_back(folder.last_use, key);
  std::sort(uses.begin(), uses.end());
  for (size_t i = 0; i < uses.size() / 4; ++i) {
    folders.erase(uses[i].second);
    forgotten.insert(uses[i].second);
  }
  if (forgotten.size() > kForgottenKept) {
    forgotten.clear();
    ++name_changes;
  }
}

Folder* FolderOf(const struct stat* st, bool create) {
  FolderKey key{st->st_dev, st->st_ino};
  auto found = folders.find(key);
  if (found == folders.end()) {
    if (!create) return nullptr;
    Trim();
    if (forgotten.erase(key) != 0) ++name_changes;
    found = folders.emplace(key, Folder()).first;
  }
  found->second.last_use = ++use_clock;
  return &found->second;
}

// A folder as it is reached: held open (fd >= 0), so that no path is
// walked again, or by its host path; `read_fd`, when the caller has the
// folder open for reading at its start, is what a listing reads; `look`,
// what the caller knows of the folder and wants to know of the entry.
struct Place {
  int fd;
  const std::string& path;
  int read_fd = -1;
  Look* look = nullptr;

  bool Stat(struct stat* st) const {
    if (look != nullptr && look->folder != nullptr) {
      *st = *look->folder;
      return true;
    }
    return StatNow(st);
  }
  // Whether Stat's answer is the folder as it is now.
  bool Current() const {
    return look == nullptr || look->folder == nullptr || !look->folder_earlier;
  }
  bool StatNow(struct stat* st) const {
    if ((fd >= 0 ? fstat(fd, st) : stat(path.c_str(), st)) != 0) return false;
    if (look != nullptr) {
      look->folder_looked = true;
      look->folder_now = *st;
    }
    return true;
  }
  // Whether the folder holds `name`; the entry's look is kept as the
  // answer's when `answer` is set.
  bool Exists(const std::string& name, bool answer = false) const {
    struct stat st;
    bool there = fd >= 0
                     ? fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
                     : lstat(JoinHostPath(path, name).c_str(), &st) == 0;
    if (there && answer && look != nullptr) {
      look->seen = true;
      look->entry = st;
    }
    return there;
  }
  int List(HostListing* names) const {
    if (read_fd >= 0) return ListFolderAt(read_fd, names);
    if (fd < 0) return ListFolder(path, names);
    int opened = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) return ReadFolder(nullptr, names);  // the reason
    int result = ListFolderAt(opened, names);
    close(opened);
    return result;
  }
};

Place ByPath(const std::string& path, Look* look = nullptr) {
  return Place{-1, path, -1, look};
}

Place Held(int fd, Look* look = nullptr) {
  static const std::string kNoPath;
  return Place{fd, kNoPath, -1, look};
}

// The folder at `place`; nullptr when it is gone or no directory.
Folder* FolderOf(const Place& place, struct stat* st, bool create) {
  if (!place.Stat(st) || !S_ISDIR(st->st_mode)) return nullptr;
  return FolderOf(st, create);
}

void Remember(Folder* folder, const struct stat& st) {
  folder->mtime = st.st_mtim;
  folder->ctime = st.st_ctim;
  folder->size = st.st_size;
  folder->listed = true;
}

bool Unchanged(const Folder& folder, const struct stat& st) {
  return folder.listed && SameTime(folder.mtime, st.st_mtim) &&
         SameTime(folder.ctime, st.st_ctim) && folder.size == st.st_size;
}

bool Listed(const Folder& folder, std::string_view name) {
  return folder.table.IsPresent(name);
}

std::string UpperKey(const std::string& host_name, bool* ok) {
  return UpperCaseDos(ShiftJisOf(host_name, ok));
}

// Reads the folder; `st` is its state before the reading, so that a change
// made meanwhile shows as a change next time. False when it cannot be read.
bool Refresh(const Place& place, const struct stat& st, Folder* folder,
             bool fresh) {
  HostListing listing;
  if (place.List(&listing) != 0) {
    folder->listed = false;
    return false;
  }
  Remember(folder, st);
  if (!fresh)
    folder->table.Bind(std::move(listing));
  else if (folder->table.Derive(std::move(listing)))
    ++name_changes;
  folder->bound = true;
  folder->indexed = false;
  return true;
}

// One present name more in the index.
void IndexName(Folder* folder, std::string_view name) {
  bool ok;
  std::string key = UpperKey(std::string(name), &ok);
  if (!ok) return;
  TextMap<Folder::Spellings>& index = folder->by_upper;
  Folder::Spellings& spellings = index[key];
  if (spellings.count++ == 0 ||
      name < index.Text(spellings.first, spellings.first_length)) {
    if (spellings.count > 1) index.Unkeep(spellings.first_length);
    spellings.first = index.Keep(name);
    spellings.first_length = static_cast<uint32_t>(name.size());
  }
}

// One present name less: the index stays current unless the name was the
// first of several, whose successor only a new index finds.
void UnindexName(Folder* folder, const std::string& name) {
  bool ok;
  std::string key = UpperKey(name, &ok);
  if (!ok) return;
  TextMap<Folder::Spellings>& index = folder->by_upper;
  Folder::Spellings* found = index.Find(key);
  if (found == nullptr) {
    folder->indexed = false;
  } else if (found->count == 1) {
    index.Unkeep(found->first_length);
    index.Erase(key);
  } else if (index.Text(found->first, found->first_length) == name) {
    folder->indexed = false;
  } else {
    --found->count;
  }
  // Much churn leaves the text of gone names behind: index afresh.
  if (index.Unused() > 4096 && index.Unused() > index.Used())
    folder->indexed = false;
}

// The first present name in byte order whose upper-case spelling is
// `wanted` ("" for none); a view of the index, valid until it changes.
std::string_view FindByUpperCase(Folder* folder, const std::string& wanted) {
  TextMap<Folder::Spellings>& index = folder->by_upper;
  if (!folder->indexed) {
    index.Clear();
    folder->table.ForEachPresent(
        [folder](std::string_view name) { IndexName(folder, name); });
    folder->indexed = true;
  }
  const Folder::Spellings* found = index.Find(wanted);
  if (found == nullptr) return {};
  return index.Text(found->first, found->first_length);
}

void NoteAddedIn(Folder* folder, const struct stat& st,
                 const std::string& host_name) {
  if (folder == nullptr || !folder->listed) return;
  if (folder->table.Add(host_name) && folder->indexed)
    IndexName(folder, host_name);
  Remember(folder, st);
}

void NoteRemovedIn(Folder* folder, const struct stat& st,
                   const std::string& host_name) {
  if (folder == nullptr || !folder->listed) return;
  if (folder->indexed && folder->table.IsPresent(host_name))
    UnindexName(folder, host_name);
  folder->table.Remove(host_name);
  Remember(folder, st);
}

int FindIn(const Place& place, std::string_view part, std::string* host_name) {
  struct stat st;
  Folder* folder = FolderOf(place, &st, true);
  auto gone = [&] {
    *host_name = Utf8Of(TrimmedPart(part));
    return -kPathNotFound;
  };
  if (folder == nullptr) return gone();
  std::string wanted = CanonicalPart(part);
  std::string spelled = Utf8Of(TrimmedPart(part));
  folder->table.Prefetch(spelled, wanted);
  if (folder->indexed) folder->by_upper.Prefetch(wanted);
  std::optional<std::string_view> host;
  if (folder->bound) {
    host = folder->table.HostNameOf(wanted);
    if (host && place.Exists(std::string(*host), true)) {
      *host_name = *host;
      return 0;
    }
  }
  // From here on the folder's times decide: an earlier look is not enough.
  if (!place.Current()) {
    if (!place.StatNow(&st) || !S_ISDIR(st.st_mode)) return gone();
    folder = FolderOf(&st, true);
    host.reset();
    if (folder->bound) host = folder->table.HostNameOf(wanted);
  }
  bool ok;
  auto not_found = [&] {
    *host_name = std::move(spelled);
    return -kFileNotFound;
  };
  // A name the listing lacks, or a folder changed by someone else, is read.
  bool spelled_listed = Listed(*folder, spelled);
  bool current = folder->bound && Unchanged(*folder, st) &&
                 (spelled_listed || !place.Exists(spelled));
  if (!current) {
    if (!Refresh(place, st, folder, false)) {
      if (!place.Exists(spelled, true)) return not_found();
      *host_name = spelled;  // a folder that may be entered, not listed
      return 0;
    }
    host = folder->table.HostNameOf(wanted);
    spelled_listed = Listed(*folder, spelled);
  }
  if (host) {
    // A DOS name kept for an entry that is gone names nothing now.
    if (!Listed(*folder, *host)) return not_found();
    *host_name = *host;
    return 0;
  }
  if (spelled_listed && UpperKey(spelled, &ok) == wanted && ok) {
    *host_name = spelled;
    return 0;
  }
  std::string_view first = FindByUpperCase(folder, wanted);
  if (first.empty()) return not_found();
  *host_name = first;
  return 0;
}

}  // namespace

std::string JoinHostPath(const std::string& folder, const std::string& name) {
  if (name.empty()) return folder;
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

int ListFolder(const std::string& folder, HostListing* names) {
  return ReadFolder(opendir(folder.c_str()), names);
}

int ListFolderAt(int folder_fd, HostListing* names) {
  *names = HostListing();
  alignas(struct dirent64) char buffer[32 * 1024];
  for (;;) {
    ssize_t got = getdents64(folder_fd, buffer, sizeof buffer);
    if (got < 0)
      return errno == EACCES || errno == EPERM ? -kAccessDenied
                                               : -kPathNotFound;
    if (got == 0) return 0;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      AddListed(entry->d_name, entry->d_type, names);
      at += entry->d_reclen;
    }
  }
}

int FindEntry(const std::string& path, std::string_view part,
              std::string* host_name, Look* look) {
  if (look != nullptr) look->seen = false;
  return FindIn(ByPath(path, look), part, host_name);
}

uint64_t NameChanges() { return name_changes; }

int FindEntryAt(int folder_fd, std::string_view part, std::string* host_name,
                Look* look) {
  if (look != nullptr) look->seen = false;
  return FindIn(Held(folder_fd, look), part, host_name);
}

void NoteMadeEmpty(int folder_fd) {
  struct stat st;
  Folder* folder = FolderOf(Held(folder_fd), &st, true);
  if (folder == nullptr) return;
  if (folder->table.Derive(HostListing())) ++name_changes;
  folder->bound = true;
  folder->indexed = false;
  Remember(folder, st);
}

std::string DosNameIn(const std::string& path, const std::string& host_name,
                      const struct stat* folder_stat) {
  if (host_name.empty()) return "";
  struct stat st;
  Look look;
  look.folder = folder_stat;
  Place place = ByPath(path, &look);
  Folder* folder = FolderOf(place, &st, true);
  if (folder != nullptr) {
    if (folder->bound) {
      if (auto dos = folder->table.DosNameOf(host_name))
        return std::string(*dos);
    }
    if (Refresh(place, st, folder, false)) {
      if (auto dos = folder->table.DosNameOf(host_name))
        return std::string(*dos);
    }
  }
  if (auto natural = NaturalDosName(host_name)) return *natural;
  return AliasName(AliasBasisOf(host_name), 1);
}

int ListNames(const std::string& path, std::shared_ptr<const NameStore>* names,
              uint32_t* count) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -kPathNotFound;
  return ListNames(path, st, -1, names, count);
}

int ListNames(const std::string& path, const struct stat& st, int fd,
              std::shared_ptr<const NameStore>* names, uint32_t* count) {
  if (!S_ISDIR(st.st_mode)) return -kPathNotFound;
  Folder* folder = FolderOf(&st, true);
  if (!Refresh(Place{-1, path, fd}, st, folder, true)) {
    HostListing ignored;  // the reason it failed
    return fd >= 0 ? ListFolderAt(fd, &ignored) : ListFolder(path, &ignored);
  }
  *names = folder->table.Store();
  *count = (*names)->size();
  return 0;
}

void NoteAdded(const std::string& path, const std::string& host_name) {
  struct stat st;
  NoteAddedIn(FolderOf(ByPath(path), &st, false), st, host_name);
}

void NoteAdded(int folder_fd, const std::string& host_name) {
  struct stat st;
  if (fstat(folder_fd, &st) == 0)
    NoteAddedIn(FolderOf(&st, false), st, host_name);
}

void NoteRemoved(const std::string& path, const std::string& host_name) {
  struct stat st;
  NoteRemovedIn(FolderOf(ByPath(path), &st, false), st, host_name);
}

void NoteRemoved(int folder_fd, const std::string& host_name) {
  struct stat st;
  if (fstat(folder_fd, &st) == 0)
    NoteRemovedIn(FolderOf(&st, false), st, host_name);
}

void NoteRenamed(int folder_fd, const std::string& from,
                 const std::string& to) {
  struct stat st;
  if (fstat(folder_fd, &st) != 0) return;
  Folder* folder = FolderOf(&st, false);
  NoteRemovedIn(folder, st, from);
  NoteAddedIn(folder, st, to);
}

}  // namespace dos::host
