// Directories, deletion, renaming and attributes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/dos_time.h"
#include "platform/msdos/drive_map.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/entry_info.h"
#include "platform/msdos/file_handles.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_entry.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/host_error.h"
#include "platform/msdos/host_mode.h"
#include "platform/msdos/mode_for_a_while.h"
#include "platform/msdos/rename_no_replace.h"
#include "platform/msdos/resolve.h"

namespace dos {
namespace {

// The write permissions that setting read-only took from a file, by device
// and inode, so that clearing it gives back exactly those.
std::map<std::pair<uint64_t, uint64_t>, mode_t> taken_write_bits;

// Whether the folder is the current directory of its own drive or of the
// current drive (the host's working directory), compared by device and
// inode since drives may share folders.
bool IsCurrentDirectory(const struct stat& target, int own_drive) {
  for (int i : {own_drive, host::CurrentDriveIndex()}) {
    const host::Drive& drive = host::DriveAt(i);
    if (drive.root.empty()) continue;
    struct stat st;
    if (stat(host::HostPathOf(drive, drive.cwd).c_str(), &st) == 0 &&
        st.st_dev == target.st_dev && st.st_ino == target.st_ino)
      return true;
  }
  return false;
}

// rmdir of the entry `name` (relative to `at`) with MS-DOS's refusals: a
// link (Delete removes links), a file, the current directory of its drive
// or of the current drive, a directory that is not empty.
int RemoveEmptyDirectory(int at, const char* name, int drive) {
  struct stat st;
  if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return host::ErrorFromErrno(errno);
  if (S_ISLNK(st.st_mode)) return -kAccessDenied;
  if (!S_ISDIR(st.st_mode)) return -kPathNotFound;
  if (IsCurrentDirectory(st, drive)) return -kCurrentDirectory;
  if (unlinkat(at, name, AT_REMOVEDIR) != 0) {
    if (errno == ENOTEMPTY || errno == EEXIST) return -kAccessDenied;
    return host::ErrorFromErrno(errno);
  }
  return 0;
}

int MakeDirectoryIn(const host::FolderEntry& entry) {
  if (entry.exists) return -kFileExists;
  if (!host::IsCreatableName(entry.written)) return -kPathNotFound;
  if (mkdirat(entry.folder_fd, entry.name.c_str(), 0777) != 0)
    return host::ErrorFromErrno(errno);
  host::NoteAdded(entry.folder_fd, entry.name);
  return 0;
}

int DeleteIn(const host::FolderEntry& entry) {
  if (!entry.exists) return -kFileNotFound;
  if (entry.name.empty()) return -kAccessDenied;
  const char* name = entry.name.c_str();
  struct stat st;
  if (fstatat(entry.folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return host::ErrorFromErrno(errno);
  if (!S_ISLNK(st.st_mode)) {
    // Directories, devices, FIFOs and sockets are never deleted here.
    if (!S_ISREG(st.st_mode)) return -kAccessDenied;
    if (!(st.st_mode & S_IWUSR)) return -kAccessDenied;  // read-only
  }
  if (unlinkat(entry.folder_fd, name, 0) != 0)
    return host::ErrorFromErrno(errno);
  host::NoteRemoved(entry.folder_fd, entry.name);
  return 0;
}

// fchmodat without following a link: the kernel's own call where it has
// one (one call), else the C library's (which opens the entry and changes
// it through /proc: four).
#if defined(SYS_fchmodat2)
#define KERNEL_FCHMODAT SYS_fchmodat2
#elif defined(__linux__) &&                                           \
    ((defined(__x86_64__) && !defined(__ILP32__)) || defined(__i386__) || \
     defined(__aarch64__) || defined(__arm__) || defined(__riscv))
#define KERNEL_FCHMODAT 452  // these kernels' number, for older headers
#endif

int ChangeModeNoFollow(int at, const char* name, mode_t mode) {
#if defined(KERNEL_FCHMODAT)
  static bool kernel_call = true;
  if (kernel_call) {
    if (syscall(KERNEL_FCHMODAT, at, name, mode, AT_SYMLINK_NOFOLLOW) == 0)
      return 0;
    if (errno != ENOSYS && errno != EPERM) return -1;
    // An older kernel, or a filter that refuses calls it does not know.
    int result = fchmodat(at, name, mode, AT_SYMLINK_NOFOLLOW);
    if (errno == ENOSYS || result == 0) kernel_call = false;
    return result;
  }
#endif
  return fchmodat(at, name, mode, AT_SYMLINK_NOFOLLOW);
}

// chmod of the entry `name` relative to `at`, without following a link
// that took its place since it was looked at where the host can (the C
// library needs /proc for it).
int ChangeMode(int at, const char* name, mode_t mode) {
  if (ChangeModeNoFollow(at, name, mode) == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOTSUP)
    return host::ErrorFromErrno(errno);
  struct stat st;
  if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode))
    return 0;  // nothing is changed through a link
  if (fchmodat(at, name, mode, 0) != 0) return host::ErrorFromErrno(errno);
  return 0;
}

int ChangeMode(const host::FolderEntry& entry, mode_t mode) {
  return ChangeMode(entry.folder_fd,
                    entry.name.empty() ? "." : entry.name.c_str(), mode);
}

// The read-only bit of the entry `name` relative to `at`; `seen`, its
// lstat when the caller has just taken it.
// With `for_a_while` (the entry's absolute host path as `name`), a change
// is noted for the signals that end the program to undo; any other request
// on the entry forgets such a note.
int SetAttributesAt(int at, const char* name, const struct stat* seen,
                    uint8_t attribute, bool for_a_while = false) {
  struct stat st;
  if (seen != nullptr)
    st = *seen;
  else if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return host::ErrorFromErrno(errno);
  // Any other request on the entry ends a change for a while, also one
  // that finds nothing to change or another file under the name: the
  // program has had its last word on it.
  if (!for_a_while)
    host::ForgetModeForAWhile(at == AT_FDCWD ? name : "", st.st_dev,
                              st.st_ino);
  if (S_ISLNK(st.st_mode) || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
    return 0;  // nothing is changed through a link or on a device
  bool read_only = !(st.st_mode & S_IWUSR);
  bool wanted = (attribute & kAttrReadOnly) != 0;
  if (read_only == wanted) return 0;
  auto key = std::make_pair(static_cast<uint64_t>(st.st_dev),
                            static_cast<uint64_t>(st.st_ino));
  mode_t mode = st.st_mode & 07777;
  if (wanted) {
    taken_write_bits[key] = mode & 0222;
    mode &= ~0222;
  } else {
    auto taken = taken_write_bits.find(key);
    mode |= taken != taken_write_bits.end() ? taken->second : S_IWUSR;
    if (taken != taken_write_bits.end()) taken_write_bits.erase(taken);
  }
  // Noted before the change, so that no signal comes between the change
  // and its note (given back before the change, the mode is as it was).
  if (for_a_while)
    host::NoteModeForAWhile(name, st.st_dev, st.st_ino, st.st_mode & 07777);
  int result = ChangeMode(at, name, mode);
  if (result != 0 && for_a_while)
    host::ForgetModeForAWhile(name, st.st_dev, st.st_ino);
  return result;
}

int SetAttributesIn(const host::FolderEntry& entry, uint8_t attribute) {
  if (!entry.exists) return -kFileNotFound;
  return SetAttributesAt(entry.folder_fd,
                         entry.name.empty() ? "." : entry.name.c_str(),
                         nullptr, attribute);
}

int RestoreDirectoryIn(const host::FolderEntry& entry,
                       std::optional<int64_t> seconds,
                       std::optional<uint16_t> permissions) {
  if (!entry.exists) return -kFileNotFound;
  const char* name = entry.name.empty() ? "." : entry.name.c_str();
  struct stat st;
  if (fstatat(entry.folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return host::ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return -kAccessDenied;
  if (permissions) {
    if (int result = ChangeMode(entry, host::WithinUmask(*permissions));
        result != 0)
      return result;
  }
  if (seconds) {
    struct timespec times[2];
    host::ModifiedTimeOnly(*seconds, times);
    // A link swapped in since the look would have its own time set, never
    // its target's.
    if (utimensat(entry.folder_fd, name, times, AT_SYMLINK_NOFOLLOW) != 0)
      return host::ErrorFromErrno(errno);
  }
  return 0;
}

}  // namespace

int MakeDirectory(const char* path) {
  return host::WithEntry(path, MakeDirectoryIn);
}

int OpenFolder(const char* path) {
  host::HostEntry entry;
  if (int result = host::ResolveExisting(path, &entry); result != 0)
    return result == -kFileNotFound ? -kPathNotFound : result;
  int fd = open(entry.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOTDIR ? -kPathNotFound : host::ErrorFromErrno(errno);
  return host::HoldFolder(fd);
}

int EnterFolder(int folder, const char* name, bool make) {
  return host::WithEntryIn(folder, name, [make](host::FolderEntry& entry) {
    int made = -kFileExists;
    if (!entry.exists) {
      if (!make) return -kPathNotFound;
      // Made by someone else meanwhile, it is entered as any other.
      made = MakeDirectoryIn(entry);
      if (made != 0 && made != -kFileExists) return made;
    }
    int fd = openat(entry.folder_fd, entry.name.c_str(),
                    O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      if (made == 0) host::NoteMadeEmpty(fd);
      return host::HoldFolder(fd);
    }
    int error = errno;
    struct stat st;
    if (fstatat(entry.folder_fd, entry.name.c_str(), &st,
                AT_SYMLINK_NOFOLLOW) == 0)
      return S_ISLNK(st.st_mode) ? -kAccessDenied : -kPathNotFound;
    return error == EMFILE || error == ENFILE ? -kTooManyOpenFiles
                                              : -kPathNotFound;
  });
}

int CloseFolder(int folder) { return host::ReleaseFolder(folder); }

int LookInFolder(int folder, const char* name, EntryLook* out) {
  return host::WithEntryIn(folder, name, [out](host::FolderEntry& entry) {
    host::EntryInfo info;  // no device to compare with: the link flag only
    if (!entry.exists ||
        !host::InfoAt(entry.folder_fd, entry.name.c_str(), 0, &info))
      return -kFileNotFound;
    *out = EntryLook{info.attribute, info.time, info.date, info.size,
                     (info.flags & kFindLink) != 0};
    return 0;
  });
}

bool IsFileOpenAs(int folder, const char* name, int handle) {
  struct stat open;
  int fd = host::HostDescriptor(handle);
  if (fd < 0 || fstat(fd, &open) != 0) return false;
  auto same = [&open](host::FolderEntry& entry) {
    struct stat st;
    bool is = entry.exists &&
              fstatat(entry.folder_fd, entry.name.c_str(), &st, 0) == 0 &&
              st.st_dev == open.st_dev && st.st_ino == open.st_ino;
    return is ? 1 : 0;
  };
  return host::WithEntryIn(folder, name, same) == 1;
}

int RemoveDirectory(const char* path) {
  host::HostEntry entry;
  if (int result = host::ResolveExisting(path, &entry); result != 0)
    return result;
  if (entry.name.empty()) return -kAccessDenied;  // a drive's root
  if (int result =
          RemoveEmptyDirectory(AT_FDCWD, entry.path.c_str(), entry.drive);
      result != 0)
    return result;
  host::NoteRemoved(entry.folder, entry.name);
  return 0;
}

int RemoveDirectoryBelow(const char* folder, const char* relative) {
  host::DosPath parsed;
  int drive = host::ParseDosPath(folder, &parsed) && parsed.drive >= 0
                  ? parsed.drive
                  : host::CurrentDriveIndex();
  return host::WithEntryBelow(
      folder, relative, [drive](host::FolderEntry& entry) {
        if (!entry.exists) return -kPathNotFound;
        if (int result = RemoveEmptyDirectory(entry.folder_fd,
                                              entry.name.c_str(), drive);
            result != 0)
          return result;
        host::NoteRemoved(entry.folder_fd, entry.name);
        return 0;
      });
}

int Delete(const char* path) { return host::WithEntry(path, DeleteIn); }

int DeleteBelow(const char* folder, const char* relative) {
  return host::WithEntryBelow(folder, relative, DeleteIn);
}

int DeleteInFolder(int folder, const char* name) {
  return host::WithEntryIn(folder, name, DeleteIn);
}

int Rename(const char* from, const char* to) {
  host::HostEntry source, target;
  if (int result = host::ResolveExisting(from, &source); result != 0)
    return result;
  if (source.name.empty()) return -kAccessDenied;
  if (int result = host::Resolve(to, &target); result != 0) return result;
  if (target.drive != source.drive) return -kNotSameDevice;
  if (target.exists) return -kFileExists;  // in any case, or itself
  if (!host::IsCreatableName(target.written)) return -kPathNotFound;
  // A move into another folder under the same DOS name keeps the host name
  // too, so a long name stays long where it goes.
  if (target.folder != source.folder &&
      host::CanonicalPart(target.written) ==
          host::CanonicalPart(host::DosNameIn(source.folder, source.name))) {
    target.name = source.name;
    target.path = host::JoinHostPath(target.folder, source.name);
  }
  struct stat st;
  if (lstat(source.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
      target.path.compare(0, source.path.size() + 1, source.path + "/") == 0)
    return -kAccessDenied;  // into itself
  int result = host::RenameNoReplace(source.path, target.path);
  if (result == 0) {
    host::NoteRemoved(source.folder, source.name);
    host::NoteAdded(target.folder, target.name);
  }
  return result;
}

int GetAttributes(const char* path) {
  host::HostEntry entry;
  if (int result = host::ResolveExisting(path, &entry); result != 0)
    return result;
  host::EntryInfo info;  // no flags wanted, so no device to compare with
  if (!host::InfoOf(entry.path, entry.name, 0, &info,
                    entry.seen ? &entry.st : nullptr))
    return -kFileNotFound;
  return info.attribute;
}

namespace {

// By the path, with the entry as the look-up saw it: the change is made
// relative to nothing more than the path the look-up walked, which is what
// opening its folder first would walk.
int SetAttributesByPath(const char* path, uint8_t attribute,
                        bool for_a_while) {
  host::HostEntry entry;
  if (int result = host::ResolveExisting(path, &entry); result != 0)
    return result;
  return SetAttributesAt(AT_FDCWD, entry.path.c_str(),
                         entry.seen ? &entry.st : nullptr, attribute,
                         for_a_while);
}

}  // namespace

int SetAttributes(const char* path, uint8_t attribute) {
  return SetAttributesByPath(path, attribute, false);
}

int SetAttributesUntilRestored(const char* path, uint8_t attribute) {
  return SetAttributesByPath(path, attribute, true);
}

int SetAttributesBelow(const char* folder, const char* relative,
                       uint8_t attribute) {
  return host::WithEntryBelow(folder, relative,
                              [attribute](host::FolderEntry& entry) {
                                return SetAttributesIn(entry, attribute);
                              });
}

int SetAttributesInFolder(int folder, const char* name, uint8_t attribute) {
  return host::WithEntryIn(folder, name, [attribute](host::FolderEntry& entry) {
    return SetAttributesIn(entry, attribute);
  });
}

int RestoreDirectoryInFolder(int folder, const char* name,
                             std::optional<int64_t> seconds,
                             std::optional<uint16_t> permissions) {
  return host::WithEntryIn(
      folder, name, [seconds, permissions](host::FolderEntry& entry) {
        return RestoreDirectoryIn(entry, seconds, permissions);
      });
}

}  // namespace dos
