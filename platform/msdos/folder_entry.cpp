#include "platform/msdos/folder_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/drive_map.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/resolve.h"

namespace dos::host {
namespace {

// At most this many folders held at once: a program that forgets to close
// them runs out of handles before the host's descriptors run out.
constexpr size_t kFoldersHeld = 512;

// A folder handle's descriptor (-1 when the slot is free). A pinned
// folder (a file that is to be named in it) keeps its descriptor until the
// last pin goes, also once its handle is released: the slot is not given
// out again meanwhile, so a handle number never names two folders for a pin.
struct HeldSlot {
  int fd = -1;
  int pins = 0;
  bool released = false;  // the handle is closed; the pins hold the slot
};
std::vector<HeldSlot> held_folders;

void FreeSlot(HeldSlot& slot) { slot = HeldSlot(); }

HeldSlot* SlotOf(int folder) {
  if (folder < 0 || static_cast<size_t>(folder) >= held_folders.size())
    return nullptr;
  return &held_folders[static_cast<size_t>(folder)];
}

struct KeptFolder {
  int fd = -1;
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
};
KeptFolder kept_folder;

int OpenHostFolder(const std::string& host_path, FolderEntry* out) {
  if (out->folder_fd >= 0 && !out->held) close(out->folder_fd);
  out->held = false;
  out->folder_fd = open(host_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  out->folder = host_path;
  return out->folder_fd >= 0 ? 0 : -kPathNotFound;
}

}  // namespace

FolderEntry::~FolderEntry() {
  if (folder_fd >= 0 && !held && !kept) close(folder_fd);
}

int FolderEntry::TakeFolder(bool* lent) {
  *lent = kept;
  if (kept) return folder_fd;
  int fd = held ? fcntl(folder_fd, F_DUPFD_CLOEXEC, 0) : folder_fd;
  if (!held) folder_fd = -1;
  return fd;
}

int OpenEntry(std::string_view dos_path, FolderEntry* out) {
  HostEntry entry;
  if (int result = Resolve(dos_path, &entry); result != 0) return result;
  return OpenEntryOf(entry, out);
}

int OpenEntryOf(const HostEntry& resolved, FolderEntry* out) {
  out->name = resolved.name;
  out->written = resolved.written;
  out->exists = resolved.exists;
  return OpenHostFolder(resolved.folder, out);
}

int OpenEntryKept(const HostEntry& resolved, FolderEntry* out) {
  if (!InBatch() || out->folder_fd >= 0) return OpenEntryOf(resolved, out);
  KeptFolder& kept = kept_folder;
  bool same = kept.fd >= 0 && resolved.folder_seen &&
              resolved.folder_current && kept.path == resolved.folder &&
              kept.device == resolved.folder_st.st_dev &&
              kept.inode == resolved.folder_st.st_ino;
  if (!same) {
    if (int result = OpenEntryOf(resolved, out); result != 0) return result;
    struct stat st;
    if (fstat(out->folder_fd, &st) != 0) return 0;  // not kept, still open
    CloseKeptFolder();
    kept = KeptFolder{out->folder_fd, resolved.folder, st.st_dev, st.st_ino};
    out->kept = true;
    return 0;
  }
  out->name = resolved.name;
  out->written = resolved.written;
  out->exists = resolved.exists;
  out->folder_fd = kept.fd;
  out->held = false;
  out->kept = true;
  out->folder = resolved.folder;
  return 0;
}

void CloseKeptFolder() {
  if (kept_folder.fd >= 0) close(kept_folder.fd);
  kept_folder = KeptFolder();
}

int OpenEntryIn(int folder, const char* name, FolderEntry* out) {
  int fd = HeldFolder(folder);
  if (fd < 0) return -kInvalidHandle;
  DosPath path;
  if (!ParseDosPath(name, &path) || path.drive >= 0 || path.absolute ||
      path.parts.size() != 1)
    return -kPathNotFound;
  std::string part = TrimmedPart(path.parts[0]);
  if (part.empty() || part == "." || part == "..") return -kPathNotFound;
  if (out->folder_fd >= 0 && !out->held) close(out->folder_fd);
  out->folder_fd = fd;
  out->held = true;
  out->folder.clear();
  // A missing name gets the host name a new entry would get.
  out->exists = FindEntryAt(fd, part, &out->name) == 0;
  out->written = part;
  return 0;
}

int OpenEntryBelow(const char* folder, const char* relative, FolderEntry* out) {
  DosPath path;
  if (!ParseDosPath(relative, &path) || path.drive >= 0 || path.absolute ||
      path.parts.empty())
    return -kPathNotFound;
  int handle = dos::OpenFolder(folder);
  for (size_t i = 0; handle >= 0 && i + 1 < path.parts.size(); ++i) {
    int next = dos::EnterFolder(handle, path.parts[i].c_str(), false);
    ReleaseFolder(handle);
    handle = next;
  }
  if (handle < 0) return handle;
  int result = OpenEntryIn(handle, path.parts.back().c_str(), out);
  int fd = UnholdFolder(handle);  // the entry's own now
  if (result != 0) {
    close(fd);
    out->folder_fd = -1;
    return result;
  }
  out->held = false;
  return 0;
}

int OpenHostEntry(const std::string& host_path, FolderEntry* out) {
  size_t slash = host_path.rfind('/');
  out->name = host_path.substr(slash + 1);
  out->written.clear();
  out->exists = true;
  return OpenHostFolder(slash == 0 ? "/" : host_path.substr(0, slash), out);
}

int HoldFolder(int fd) {
  for (size_t i = 0; i < held_folders.size(); ++i) {
    if (held_folders[i].fd < 0) {
      held_folders[i].fd = fd;
      return static_cast<int>(i);
    }
  }
  if (held_folders.size() >= kFoldersHeld) {
    close(fd);
    return -kTooManyOpenFiles;
  }
  held_folders.push_back(HeldSlot{fd});
  return static_cast<int>(held_folders.size()) - 1;
}

int HeldFolder(int folder) {
  HeldSlot* slot = SlotOf(folder);
  return slot != nullptr && !slot->released ? slot->fd : -1;
}

int ReleaseFolder(int folder) {
  HeldSlot* slot = SlotOf(folder);
  if (slot == nullptr || slot->fd < 0 || slot->released) return -kInvalidHandle;
  if (slot->pins > 0) {
    slot->released = true;  // the last UnpinFolder closes it
    return 0;
  }
  close(slot->fd);
  FreeSlot(*slot);
  return 0;
}

int UnholdFolder(int folder) {
  HeldSlot* slot = SlotOf(folder);
  if (slot == nullptr || slot->fd < 0 || slot->released) return -1;
  if (slot->pins > 0) {
    slot->released = true;
    return fcntl(slot->fd, F_DUPFD_CLOEXEC, 0);  // the caller's own copy
  }
  int fd = slot->fd;
  FreeSlot(*slot);
  return fd;
}

int PinFolder(int folder) {
  int fd = HeldFolder(folder);
  if (fd >= 0) ++held_folders[static_cast<size_t>(folder)].pins;
  return fd;
}

void UnpinFolder(int folder) {
  HeldSlot* slot = SlotOf(folder);
  if (slot == nullptr || slot->pins == 0) return;
  if (--slot->pins == 0 && slot->released) {
    close(slot->fd);
    FreeSlot(*slot);
  }
}

}  // namespace dos::host
