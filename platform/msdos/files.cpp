#include "platform/msdos/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/dos_time.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/file_handles.h"
#include "platform/msdos/folder_entry.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/host_error.h"
#include "platform/msdos/host_mode.h"
#include "platform/msdos/rename_no_replace.h"
#include "platform/msdos/resolve.h"
#include "platform/msdos/temporary_at_signal.h"

namespace dos {
namespace {

// Handles 0-2 are the host's standard streams; 3 and 4 (AUX, PRN) are not
// provided; files get 5 and up, the lowest free one first.
constexpr int kFirstFileHandle = 5;
constexpr int kHandleLimit = 255;

// A replace handle's file is `temp` in the folder held open, to be renamed
// to `target` there; or a file of no name in that folder (temp ""), to be
// given the target's name (or a temporary one beside it).
struct OpenFile {
  int fd = -1;
  bool read_only_on_close = false;  // created with attribute 01h
  bool write_fell_short = false;    // a write met a full disk or an error
  int replace_folder_fd = -1;       // a replace handle's folder (O_PATH)
  bool replace_folder_lent = false;  // a batch's, not the handle's to close
  int pinned_folder = -1;  // the folder handle pinned for it, if not its own
  std::string replace_temp;         // its temporary file there
  std::string replace_target;       // and the file it is to replace
  int replace_mode = -1;            // >= 0: the new file's permission bits
  bool mode_final = false;  // set as made (a new file of no name)

  bool replacing() const { return replace_folder_fd >= 0; }
};

std::vector<OpenFile> files;

// The host ends a process that writes past its file-size limit (SIGXFSZ,
// ulimit -f) before the write can fail; a DOS program expects a short
// write, as on a full disk, and then reports it and cleans up. So the
// signal is ignored from the start of every program that has these
// services (a child starts with it as a fresh program has it).
[[maybe_unused]] const bool size_limit_signal_ignored = [] {
  signal(SIGXFSZ, SIG_IGN);
  return true;
}();

OpenFile* FileOf(int handle) {
  size_t index = static_cast<size_t>(handle - kFirstFileHandle);
  if (handle < kFirstFileHandle || index >= files.size() || files[index].fd < 0)
    return nullptr;
  return &files[index];
}

int HostFd(int handle) {
  if (handle >= 0 && handle <= 2) return handle;
  OpenFile* file = FileOf(handle);
  return file != nullptr ? file->fd : -1;
}

// Removes a replace handle's temporary file.
void RemoveTemporary(int folder_fd, const std::string& temp) {
  host::ForgetTemporaryForSignal(folder_fd, temp);
  unlinkat(folder_fd, temp.c_str(), 0);
  host::NoteRemoved(folder_fd, temp);
}

// Gives back a replace handle's folder: its own descriptor or its pin (a
// batch's lent one stays the batch's).
void LeaveFolder(const OpenFile& file) {
  if (file.pinned_folder >= 0)
    host::UnpinFolder(file.pinned_folder);
  else if (file.replace_folder_fd >= 0 && !file.replace_folder_lent)
    close(file.replace_folder_fd);
}

int NewHandle(OpenFile file) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].fd < 0) {
      files[i] = std::move(file);
      return kFirstFileHandle + static_cast<int>(i);
    }
  }
  if (kFirstFileHandle + files.size() > kHandleLimit) {
    close(file.fd);
    if (!file.replace_temp.empty())
      RemoveTemporary(file.replace_folder_fd, file.replace_temp);
    LeaveFolder(file);
    return -kTooManyOpenFiles;
  }
  files.push_back(std::move(file));
  return kFirstFileHandle + static_cast<int>(files.size()) - 1;
}

// Opens a regular file (`path` relative to the folder `at`); FIFOs and
// devices are refused before they can block. `opened`, when given, gets
// the file's stat as it was opened.
int OpenRegular(int at, const std::string& path, int flags, mode_t mode = 0,
                struct stat* opened = nullptr) {
  int fd =
      openat(at, path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  if (fd < 0) return host::ErrorFromErrno(errno);
  struct stat own;
  struct stat& st = opened != nullptr ? *opened : own;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -kAccessDenied;
  }
  // The status flags are the ones given (the others are no status flags);
  // a caller that gives O_NONBLOCK keeps it.
  if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags);
  return fd;
}

// A new file, made exclusively (so never through a link): a regular file
// that nothing else has opened, so there is nothing to check and nothing
// that could block.
int CreateExclusive(int at, const std::string& name) {
  int fd = openat(at, name.c_str(),
                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                  0666);
  return fd >= 0 ? fd : host::ErrorFromErrno(errno);
}

// Whether new contents may go to the entry: an existing regular file its
// owner may write, never a link (so a planted link cannot aim a work file
// or an extracted file at another file), or a name that can be created.
int CheckWritable(const host::FolderEntry& entry) {
  if (entry.name.empty()) return -kAccessDenied;  // the root
  if (!entry.exists)
    return host::IsCreatableName(entry.written) ? 0 : -kPathNotFound;
  struct stat st;
  if (fstatat(entry.folder_fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) !=
      0)
    return host::ErrorFromErrno(errno);
  if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return -kAccessDenied;
  return 0;
}

int CreateIn(const host::FolderEntry& entry, uint8_t attribute,
             bool must_be_new) {
  if (entry.name.empty()) return -kAccessDenied;         // the root
  if (entry.exists && must_be_new) return -kFileExists;  // a link included
  if (int result = CheckWritable(entry); result != 0) return result;
  int fd = entry.exists ? OpenRegular(entry.folder_fd, entry.name,
                                      O_RDWR | O_TRUNC | O_NOFOLLOW)
                        : CreateExclusive(entry.folder_fd, entry.name);
  if (fd < 0) return fd;
  if (!entry.exists) host::NoteAdded(entry.folder_fd, entry.name);
  OpenFile file;
  file.fd = fd;
  file.read_only_on_close = (attribute & kAttrReadOnly) != 0;
  return NewHandle(std::move(file));
}

// A fresh hidden name ".NAME.zav-XXXXXX" for a file beside `name`, the
// name part shortened to fit NAME_MAX.
std::string TemporaryName(const std::string& name) {
  static const char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 random = [] {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return std::mt19937_64(static_cast<uint64_t>(getpid()) << 32 ^
                           static_cast<uint64_t>(now.tv_sec) * 1000000000 ^
                           static_cast<uint64_t>(now.tv_nsec));
  }();
  std::string temp = "." + name.substr(0, 200) + ".zav-";
  for (int i = 0; i < 6; ++i) temp += kLetters[random() % 62];
  return temp;
}

// A new hidden file of a temporary name beside `name` in the folder, made
// exclusively (so never through a link, and never over another file: the
// name need not be hard to guess) with `mode` less the umask; its name in
// *temp.
int CreateTemporary(int folder_fd, const std::string& name, mode_t mode,
                    std::string* temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = TemporaryName(name);
    int fd = openat(folder_fd, temp->c_str(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The path through which a file of no name open as `fd` is given one.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives the file of no name open as `fd` the name `name` in the folder;
// never over anything that holds the name (EEXIST). By the descriptor
// itself where the kernel lets the file's opener do that (Linux 6.10 on;
// before, only with CAP_DAC_READ_SEARCH, and ENOENT otherwise), which
// spares a walk through /proc for each file; else through /proc.
bool LinkUnnamed(int fd, int folder_fd, const std::string& name) {
  static bool by_descriptor = true;
  if (by_descriptor) {
    if (linkat(fd, "", folder_fd, name.c_str(), AT_EMPTY_PATH) == 0)
      return true;
    if (errno != ENOENT && errno != EPERM) return false;
  }
  bool linked = linkat(AT_FDCWD, ProcPath(fd).c_str(), folder_fd, name.c_str(),
                       AT_SYMLINK_FOLLOW) == 0;
  if (linked) by_descriptor = false;  // refused by descriptor only
  return linked;
}

// A file of no name in the folder with `mode` less the umask: nothing
// shows in the folder until the commit names it, and a crash leaves
// nothing behind. -1 where the host cannot (a file system without such
// files, no /proc to name one through).
int CreateUnnamed(int folder_fd, mode_t mode) {
  static const bool namable = access("/proc/self/fd", X_OK) == 0;
  if (!namable) return -1;
  return openat(folder_fd, ".", O_RDWR | O_TMPFILE | O_CLOEXEC, mode);
}

// The new contents of the entry, to be named by a commit. A replacement's
// file is 0600 until the commit gives it the target's mode (it may replace
// a private file); a new file of no name (`pinned_folder` the folder handle
// it is made in, which it pins instead of taking a descriptor of its own)
// has a new file's mode from the start. A file under a hidden name (hosts
// without files of no name) is 0600 until the commit in either case: others
// may open a name while it is written and read on what a private member or
// copy writes into it after.
int BeginIn(host::FolderEntry& entry, int pinned_folder = -1) {
  if (int result = CheckWritable(entry); result != 0) return result;
  const bool new_file = pinned_folder >= 0;
  // A file of no name whenever the host has them, also for a target that
  // exists (the commit names it beside the target and renames it over):
  // a kill before the commit, which the user's SIGHUP or SIGTERM may bring
  // in the middle of a large archive, leaves nothing behind.
  std::string temp;
  int fd = CreateUnnamed(entry.folder_fd, new_file ? 0666 : 0600);
  if (fd < 0) {
    fd = CreateTemporary(entry.folder_fd, entry.name, 0600, &temp);
    if (fd < 0) return host::ErrorFromErrno(errno);
    host::NoteAdded(entry.folder_fd, temp);
  }
  OpenFile file;
  file.fd = fd;
  file.mode_final = new_file && temp.empty();
  if (new_file) {
    file.replace_folder_fd = host::PinFolder(pinned_folder);
    file.pinned_folder = pinned_folder;
  } else {
    file.replace_folder_fd = entry.TakeFolder(&file.replace_folder_lent);
  }
  if (file.replace_folder_fd < 0) {
    int error = host::ErrorFromErrno(errno);
    close(fd);
    if (!temp.empty()) RemoveTemporary(entry.folder_fd, temp);
    return error;
  }
  file.replace_temp = temp;
  file.replace_target = entry.name;
  if (!temp.empty()) host::NoteTemporaryForSignal(file.replace_folder_fd, temp);
  return NewHandle(std::move(file));
}

int BeginReplaceIn(host::FolderEntry& entry) { return BeginIn(entry); }

void Release(OpenFile* file) {
  LeaveFolder(*file);
  *file = OpenFile();
}

// The entry a look-up found, opened with `flags` (the access of `mode`).
int OpenResolved(const host::HostEntry& entry, int flags, OpenMode mode,
                 struct stat* opened) {
  // What the entry is decides before it is opened (opening a device may
  // do something): as the look-up saw it, or through its link.
  struct stat st;
  if (entry.seen && !S_ISLNK(entry.st.st_mode))
    st = entry.st;
  else if (stat(entry.path.c_str(), &st) != 0)
    return -kFileNotFound;  // dangling
  if (!S_ISREG(st.st_mode)) return -kAccessDenied;
  if (mode != kReadOnly && !(st.st_mode & S_IWUSR)) return -kAccessDenied;
  int fd = OpenRegular(AT_FDCWD, entry.path, flags, 0, opened);
  if (fd < 0) return fd;
  OpenFile file;
  file.fd = fd;
  return NewHandle(std::move(file));
}

int OpenAs(const char* path, OpenMode mode, struct stat* opened) {
  int flags;
  switch (mode) {
    case kReadOnly:
      flags = O_RDONLY;
      break;
    case kWriteOnly:
      flags = O_WRONLY;
      break;
    case kReadWrite:
      flags = O_RDWR;
      break;
    default:
      return -kInvalidAccessCode;
  }
  host::HostEntry entry;
  if (int result = host::ResolveExisting(path, &entry); result != 0)
    return result;
  return OpenResolved(entry, flags, mode, opened);
}

}  // namespace

int Open(const char* path, OpenMode mode) {
  return OpenAs(path, mode, nullptr);
}

int Create(const char* path, uint8_t attribute) {
  return host::WithEntry(path, [attribute](host::FolderEntry& entry) {
    return CreateIn(entry, attribute, false);
  });
}

int CreateNew(const char* path, uint8_t attribute) {
  return host::WithEntry(path, [attribute](host::FolderEntry& entry) {
    return CreateIn(entry, attribute, true);
  });
}

int CreateNewInFolder(int folder, const char* name, uint8_t attribute) {
  return host::WithEntryIn(folder, name, [attribute](host::FolderEntry& entry) {
    return CreateIn(entry, attribute, true);
  });
}

int Close(int handle) {
  if (handle >= 0 && handle <= 2) return 0;  // the host's streams stay open
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return -kInvalidHandle;
  if (file->replacing()) {
    AbortReplace(handle);
    return 0;
  }
  if (file->read_only_on_close) {
    struct stat st;
    if (fstat(file->fd, &st) == 0) fchmod(file->fd, st.st_mode & ~0222);
  }
  int result = close(file->fd) == 0 ? 0 : -kWriteFault;
  Release(file);
  return result;
}

long Read(int handle, void* buffer, size_t count) {
  int fd = HostFd(handle);
  if (fd < 0) return -kInvalidHandle;
  if (count > LONG_MAX) count = LONG_MAX;
  char* out = static_cast<char*>(buffer);
  size_t total = 0;
  while (total < count) {
    ssize_t n = read(fd, out + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (total > 0) break;
      return errno == EBADF ? -kAccessDenied : -kReadFault;
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
    if (handle <= 2) break;  // a terminal or pipe gives what it has
  }
  return static_cast<long>(total);
}

long Write(int handle, const void* buffer, size_t count) {
  int fd = HostFd(handle);
  if (fd < 0) return -kInvalidHandle;
  OpenFile* file = FileOf(handle);
  if (count == 0) {
    if (file == nullptr) return 0;
    off_t here = lseek(fd, 0, SEEK_CUR);
    if (here < 0 || ftruncate(fd, here) != 0)
      return errno == EINVAL || errno == EBADF ? -kAccessDenied : -kWriteFault;
    return 0;
  }
  if (count > LONG_MAX) count = LONG_MAX;
  const char* in = static_cast<const char*>(buffer);
  size_t total = 0;
  while (total < count) {
    ssize_t n = write(fd, in + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = errno;
      if (file != nullptr) file->write_fell_short = true;
      if (total > 0 || n == 0 || error == ENOSPC || error == EDQUOT ||
          error == EFBIG)
        break;  // the disk is full: fewer bytes than asked
      return error == EBADF ? -kAccessDenied : -kWriteFault;
    }
    total += static_cast<size_t>(n);
  }
  return static_cast<long>(total);
}

int64_t Seek(int handle, int64_t offset, SeekOrigin origin) {
  int fd = HostFd(handle);
  if (fd < 0) return -kInvalidHandle;
  int64_t base;
  switch (origin) {
    case kFromStart:
      base = 0;
      break;
    case kFromCurrent:
      base = lseek(fd, 0, SEEK_CUR);
      if (offset == 0) return base >= 0 ? base : -kSeekError;  // a question
      break;
    case kFromEnd: {
      struct stat st;
      base = fstat(fd, &st) == 0 ? st.st_size : -1;
      break;
    }
    default:
      return -kInvalidFunction;
  }
  if (base < 0) return -kSeekError;  // a pipe or terminal
  int64_t target;
  if (__builtin_add_overflow(base, offset, &target) || target < 0)
    return -kSeekError;
  if (lseek(fd, target, SEEK_SET) < 0) return -kSeekError;
  return target;
}

int GetFileTime(int handle, uint16_t* time, uint16_t* date) {
  int fd = HostFd(handle);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return -kInvalidHandle;
  host::ToDosStamp(st.st_mtime, time, date);
  return 0;
}

int SetFileUnixTime(int handle, int64_t seconds) {
  int fd = HostFd(handle);
  if (fd < 0) return -kInvalidHandle;
  struct timespec times[2];
  host::ModifiedTimeOnly(seconds, times);
  if (futimens(fd, times) != 0) return host::ErrorFromErrno(errno);
  return 0;
}

int SetFileTime(int handle, uint16_t time, uint16_t date) {
  return SetFileUnixTime(handle, host::FromDosStamp(time, date));
}

int SetFilePermissions(int handle, uint16_t bits) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return -kInvalidHandle;
  mode_t mode = host::WithinUmask(bits);
  if (file->replacing() && !file->mode_final) {
    file->replace_mode = static_cast<int>(mode);
    return 0;
  }
  if (fchmod(file->fd, mode) != 0) return host::ErrorFromErrno(errno);
  return 0;
}

int BeginReplace(const char* path) {
  host::FolderEntry entry;
  if (int result = host::OpenEntry(path, &entry); result != 0) return result;
  struct stat st;
  if (entry.exists && !entry.name.empty() &&
      fstatat(entry.folder_fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) ==
          0 &&
      S_ISLNK(st.st_mode)) {
    // A link is kept: its target is what gets replaced.
    char real[PATH_MAX];
    std::string link = host::JoinHostPath(entry.folder, entry.name);
    if (realpath(link.c_str(), real) == nullptr)
      return host::ErrorFromErrno(errno);
    if (int result = host::OpenHostEntry(real, &entry); result != 0)
      return result;
  }
  return BeginReplaceIn(entry);
}

namespace host {

int HostDescriptor(int handle) { return HostFd(handle); }

int OpenToRead(const char* path, struct stat* opened) {
  return OpenAs(path, kReadOnly, opened);
}

int OpenToRead(const HostEntry& entry, struct stat* opened) {
  if (!entry.exists) return -kFileNotFound;
  return OpenResolved(entry, O_RDONLY | O_NONBLOCK, kReadOnly, opened);
}

int BeginReplaceEntry(FolderEntry& entry) { return BeginReplaceIn(entry); }

}  // namespace host

int BeginReplaceInFolder(int folder, const char* name) {
  return host::WithEntryIn(folder, name, BeginReplaceIn);
}

int BeginNewInFolder(int folder, const char* name) {
  return host::WithEntryIn(folder, name, [folder](host::FolderEntry& entry) {
    if (entry.name.empty()) return -kAccessDenied;
    if (entry.exists) return -kFileExists;  // a link included
    return BeginIn(entry, folder);
  });
}

namespace {

void FlushFolder(int folder) {
  int dir = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);  // the new name reaches the disk as well
    close(dir);
  }
}

// A file of no name given the target's name when nothing holds it: 0, 1
// when something does (the file still open, nameless), or the error.
int NameUnnamed(OpenFile* file, Flush flush) {
  int folder = file->replace_folder_fd;
  mode_t mode = file->replace_mode >= 0
                    ? static_cast<mode_t>(file->replace_mode)
                    : host::WithinUmask(0666);
  if ((!file->mode_final && fchmod(file->fd, mode) != 0) ||
      (flush == Flush::kAlways && fsync(file->fd) != 0))
    return -kWriteFault;
  if (!LinkUnnamed(file->fd, folder, file->replace_target))
    return errno == EEXIST ? 1 : host::ErrorFromErrno(errno);
  // The file systems that have files of no name report no late write
  // errors at close; one that did would leave no name behind.
  int closed = close(file->fd);
  file->fd = -1;
  if (closed != 0) {
    unlinkat(folder, file->replace_target.c_str(), 0);
    return -kWriteFault;
  }
  host::NoteAdded(folder, file->replace_target);
  if (flush == Flush::kAlways) FlushFolder(folder);
  return 0;
}

// For a target that appeared since the replacement began: the file of no
// name gets a temporary name, to be renamed over it as any replacement.
bool NameTemporary(OpenFile* file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = TemporaryName(file->replace_target);
    if (LinkUnnamed(file->fd, file->replace_folder_fd, temp)) {
      file->replace_temp = temp;
      host::NoteAdded(file->replace_folder_fd, temp);
      host::NoteTemporaryForSignal(file->replace_folder_fd, temp);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The two commits: renamed over the target, or (`replace` false) only to a
// name nothing holds.
int Commit(int handle, bool replace, Flush flush) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr || !file->replacing()) return -kInvalidHandle;
  if (file->write_fell_short) {
    AbortReplace(handle);
    return -kWriteFault;
  }
  if (file->replace_temp.empty()) {
    // A file of no name for a target that is there goes to a hidden name
    // at once, still 0600 (NameUnnamed would give it a new file's mode
    // first, which may let others read what replaces a private file).
    // Not looked for when the mode is given (SetFilePermissions): the
    // file then ends with that mode, whatever it replaces.
    struct stat there;
    bool taken = replace && file->replace_mode < 0 &&
                 fstatat(file->replace_folder_fd,
                                    file->replace_target.c_str(), &there,
                                    AT_SYMLINK_NOFOLLOW) == 0;
    int named = taken ? 1 : NameUnnamed(file, flush);
    if (named == 1 && !replace) named = -kFileExists;
    if (named == 1 && !NameTemporary(file)) named = -kWriteFault;
    if (named != 1) {
      if (named == 0)
        Release(file);
      else
        AbortReplace(handle);
      return named;
    }
  }
  int folder = file->replace_folder_fd;
  const char* temp = file->replace_temp.c_str();
  const char* target = file->replace_target.c_str();
  struct stat st;
  mode_t mode = host::WithinUmask(0666);
  bool replacing =
      replace && fstatat(folder, target, &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing && S_ISREG(st.st_mode)) {
    if (fchown(file->fd, st.st_uid, st.st_gid) != 0) {
      // Another owner cannot be kept without privileges; the file is ours.
    }
    mode = st.st_mode & 07777;
  }
  if (file->replace_mode >= 0) mode = static_cast<mode_t>(file->replace_mode);
  const bool flushed = flush == Flush::kAlways || replacing;
  if ((!file->mode_final && fchmod(file->fd, mode) != 0) ||
      (flushed && fsync(file->fd) != 0)) {
    AbortReplace(handle);
    return -kWriteFault;
  }
  int closed = close(file->fd);
  file->fd = -1;
  int renamed = -kWriteFault;
  if (closed == 0) {
    renamed = replace ? (renameat(folder, temp, folder, target) == 0
                             ? 0
                             : host::ErrorFromErrno(errno))
                      : host::RenameNoReplaceAt(folder, temp, folder, target);
  }
  if (renamed != 0) {
    RemoveTemporary(folder, file->replace_temp);
    Release(file);
    return renamed;
  }
  host::ForgetTemporaryForSignal(folder, file->replace_temp);
  host::NoteRenamed(folder, file->replace_temp, file->replace_target);
  if (flushed) FlushFolder(folder);
  Release(file);
  return 0;
}

}  // namespace

int CommitReplace(int handle, Flush flush) {
  return Commit(handle, true, flush);
}

int CommitNew(int handle, Flush flush) { return Commit(handle, false, flush); }

void AbortReplace(int handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr || !file->replacing()) return;
  if (file->fd >= 0) close(file->fd);
  if (!file->replace_temp.empty())
    RemoveTemporary(file->replace_folder_fd, file->replace_temp);
  Release(file);
}

int FlushDisk(const char* path) {
  host::HostEntry entry;
  if (int result = host::ResolveExisting(path, &entry); result != 0)
    return result;
  int fd = open(entry.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return host::ErrorFromErrno(errno);
  int synced = syncfs(fd);
  int error = errno;
  close(fd);
  return synced == 0 ? 0 : host::ErrorFromErrno(error);
}

}  // namespace dos
