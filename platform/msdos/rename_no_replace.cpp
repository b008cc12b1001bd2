#include "platform/msdos/rename_no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/msdos/errors.h"
#include "platform/msdos/host_error.h"

namespace dos::host {

int RenameAfterCheck(int from_folder, const std::string& from, int to_folder,
                     const std::string& to) {
  struct stat st;
  if (fstatat(to_folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return -kFileExists;
  if (renameat(from_folder, from.c_str(), to_folder, to.c_str()) != 0)
    return ErrorFromErrno(errno);
  return 0;
}

int RenameByLink(int from_folder, const std::string& from, int to_folder,
                 const std::string& to) {
  struct stat st;
  if (fstatat(from_folder, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return ErrorFromErrno(errno);
  if (S_ISDIR(st.st_mode))
    return RenameAfterCheck(from_folder, from, to_folder, to);
  // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself.
  if (linkat(from_folder, from.c_str(), to_folder, to.c_str(), 0) != 0) {
    if (errno == EEXIST) return -kFileExists;
    if (errno == EXDEV) return -kNotSameDevice;
    return RenameAfterCheck(from_folder, from, to_folder, to);  // no links
  }
  if (unlinkat(from_folder, from.c_str(), 0) != 0) {
    int error = errno;
    unlinkat(to_folder, to.c_str(), 0);
    return ErrorFromErrno(error);
  }
  return 0;
}

int RenameNoReplaceAt(int from_folder, const std::string& from, int to_folder,
                      const std::string& to) {
  if (renameat2(from_folder, from.c_str(), to_folder, to.c_str(),
                RENAME_NOREPLACE) == 0)
    return 0;
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
    return RenameByLink(from_folder, from, to_folder, to);
  return ErrorFromErrno(errno);
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  return RenameNoReplaceAt(AT_FDCWD, from, AT_FDCWD, to);
}

}  // namespace dos::host
