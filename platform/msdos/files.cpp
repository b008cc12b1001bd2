#include "platform/msdos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/dos_time.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/host_error.h"
#include "platform/msdos/resolve.h"

namespace dos {
namespace {

// Handles 0-2 are the host's standard streams; 3 and 4 (AUX, PRN) are not
// provided; files get 5 and up, the lowest free one first.
constexpr int kFirstFileHandle = 5;
constexpr int kHandleLimit = 255;

// "/a/b" -> "/a" and "b".
void SplitHostPath(const std::string& path, std::string* folder,
                   std::string* name) {
  size_t slash = path.rfind('/');
  *folder = slash == 0 ? "/" : path.substr(0, slash);
  *name = path.substr(slash + 1);
}

struct OpenFile {
  int fd = -1;
  bool read_only_on_close = false;  // created with attribute 01h
  bool write_fell_short = false;    // a write met a full disk or an error
  std::string replace_temp;         // a replace handle's temporary file
  std::string replace_target;       // and the file it is to replace
};

std::vector<OpenFile> files;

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

int NewHandle(OpenFile file) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].fd < 0) {
      files[i] = std::move(file);
      return kFirstFileHandle + static_cast<int>(i);
    }
  }
  if (kFirstFileHandle + files.size() > kHandleLimit) {
    close(file.fd);
    if (!file.replace_temp.empty()) unlink(file.replace_temp.c_str());
    return -kTooManyOpenFiles;
  }
  files.push_back(std::move(file));
  return kFirstFileHandle + static_cast<int>(files.size()) - 1;
}

// Opens a regular file; FIFOs and devices are refused before they can block.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  if (fd < 0) return host::ErrorFromErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -kAccessDenied;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

mode_t CurrentUmask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

int CreateFile(const char* path, uint8_t attribute, bool must_be_new) {
  host::HostEntry entry;
  if (int result = host::Resolve(path, &entry); result != 0) return result;
  if (entry.name.empty()) return -kAccessDenied;  // the root
  int fd;
  if (entry.exists) {
    if (must_be_new) return -kFileExists;
    struct stat st;
    if (lstat(entry.path.c_str(), &st) != 0) return host::ErrorFromErrno(errno);
    // Never truncates through a link: a planted link cannot aim a work file
    // or an extracted file at another file.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return -kAccessDenied;
    fd = OpenRegular(entry.path, O_RDWR | O_TRUNC | O_NOFOLLOW);
  } else {
    if (!host::IsCreatableName(entry.written)) return -kPathNotFound;
    fd = OpenRegular(entry.path, O_RDWR | O_CREAT | O_EXCL, 0666);
  }
  if (fd < 0) return fd;
  if (!entry.exists) host::NoteAdded(entry.folder, entry.name);
  OpenFile file;
  file.fd = fd;
  file.read_only_on_close = (attribute & 0x01) != 0;
  return NewHandle(std::move(file));
}

void Release(OpenFile* file) { *file = OpenFile(); }

}  // namespace

int Open(const char* path, OpenMode mode) {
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
  struct stat st;
  if (stat(entry.path.c_str(), &st) != 0) return -kFileNotFound;  // dangling
  if (!S_ISREG(st.st_mode)) return -kAccessDenied;
  if (mode != kReadOnly && !(st.st_mode & S_IWUSR)) return -kAccessDenied;
  int fd = OpenRegular(entry.path, flags);
  if (fd < 0) return fd;
  OpenFile file;
  file.fd = fd;
  return NewHandle(std::move(file));
}

int Create(const char* path, uint8_t attribute) {
  return CreateFile(path, attribute, false);
}

int CreateNew(const char* path, uint8_t attribute) {
  return CreateFile(path, attribute, true);
}

int Close(int handle) {
  if (handle >= 0 && handle <= 2) return 0;  // the host's streams stay open
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return -kInvalidHandle;
  if (!file->replace_temp.empty()) {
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

int SetFileTime(int handle, uint16_t time, uint16_t date) {
  int fd = HostFd(handle);
  if (fd < 0) return -kInvalidHandle;
  struct timespec times[2];
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = host::FromDosStamp(time, date);
  times[1].tv_nsec = 0;
  if (futimens(fd, times) != 0) return host::ErrorFromErrno(errno);
  return 0;
}

int BeginReplace(const char* path) {
  host::HostEntry entry;
  if (int result = host::Resolve(path, &entry); result != 0) return result;
  if (entry.name.empty()) return -kAccessDenied;
  std::string target = entry.path;
  if (entry.exists) {
    struct stat st;
    if (stat(entry.path.c_str(), &st) != 0) return -kFileNotFound;
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return -kAccessDenied;
    // A link is kept: its target is what gets replaced.
    char real[PATH_MAX];
    if (realpath(entry.path.c_str(), real) == nullptr)
      return host::ErrorFromErrno(errno);
    target = real;
  } else if (!host::IsCreatableName(entry.written)) {
    return -kPathNotFound;
  }
  std::string folder, name;
  SplitHostPath(target, &folder, &name);
  // The temporary file is hidden and unique; mkostemp creates it exclusively,
  // so it never follows a link. The name part is shortened to fit NAME_MAX.
  std::string temp =
      host::JoinHostPath(folder, "." + name.substr(0, 200) + ".zav-XXXXXX");
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return host::ErrorFromErrno(errno);
  host::NoteAdded(folder, temp.substr(temp.rfind('/') + 1));
  OpenFile file;
  file.fd = fd;
  file.replace_temp = temp;
  file.replace_target = target;
  return NewHandle(std::move(file));
}

int CommitReplace(int handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr || file->replace_temp.empty()) return -kInvalidHandle;
  if (file->write_fell_short) {
    AbortReplace(handle);
    return -kWriteFault;
  }
  struct stat st;
  mode_t mode = 0666 & ~CurrentUmask();
  if (stat(file->replace_target.c_str(), &st) == 0) {
    if (fchown(file->fd, st.st_uid, st.st_gid) != 0) {
      // Another owner cannot be kept without privileges; the file is ours.
    }
    mode = st.st_mode & 07777;
  }
  if (fchmod(file->fd, mode) != 0 || fsync(file->fd) != 0) {
    AbortReplace(handle);
    return -kWriteFault;
  }
  int closed = close(file->fd);
  file->fd = -1;
  std::string temp = file->replace_temp;
  std::string target = file->replace_target;
  Release(file);
  std::string folder, name, temp_name;
  SplitHostPath(target, &folder, &name);
  SplitHostPath(temp, &folder, &temp_name);
  if (closed != 0 || rename(temp.c_str(), target.c_str()) != 0) {
    int error = closed != 0 ? EIO : errno;
    unlink(temp.c_str());
    host::NoteRemoved(folder, temp_name);
    return closed != 0 ? -kWriteFault : host::ErrorFromErrno(error);
  }
  host::NoteRemoved(folder, temp_name);
  host::NoteAdded(folder, name);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);  // the new name reaches the disk as well
    close(dir);
  }
  return 0;
}

void AbortReplace(int handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr || file->replace_temp.empty()) return;
  close(file->fd);
  unlink(file->replace_temp.c_str());
  std::string folder, name;
  SplitHostPath(file->replace_temp, &folder, &name);
  host::NoteRemoved(folder, name);
  Release(file);
}

}  // namespace dos
