#include "platform/msdos/rename_no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/msdos/errors.h"
#include "platform/msdos/host_error.h"

namespace dos::host {

int RenameAfterCheck(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return -kFileExists;
  if (rename(from.c_str(), to.c_str()) != 0) return ErrorFromErrno(errno);
  return 0;
}

int RenameByLink(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return ErrorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return RenameAfterCheck(from, to);
  // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself.
  if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
    if (errno == EEXIST) return -kFileExists;
    if (errno == EXDEV) return -kNotSameDevice;
    return RenameAfterCheck(from, to);  // no hard links here
  }
  if (unlink(from.c_str()) != 0) {
    int error = errno;
    unlink(to.c_str());
    return ErrorFromErrno(error);
  }
  return 0;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0)
    return 0;
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
    return RenameByLink(from, to);
  return ErrorFromErrno(errno);
}

}  // namespace dos::host
