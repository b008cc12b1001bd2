#include "platform/msdos/host_error.h"

#include <cerrno>

namespace dos::host {

int ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return -kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return -kPathNotFound;
    case EEXIST:
      return -kFileExists;
    case EMFILE:
    case ENFILE:
      return -kTooManyOpenFiles;
    case EBADF:
      return -kInvalidHandle;
    case ENOMEM:
      return -kNotEnoughMemory;
    case EXDEV:
      return -kNotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return -kWriteFault;
    case EIO:
      return -kReadFault;
    default:  // EACCES, EPERM, EROFS, EISDIR, ELOOP, ENOTEMPTY, EBUSY ...
      return -kAccessDenied;
  }
}

}  // namespace dos::host
