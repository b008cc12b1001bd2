// How host (POSIX) failures become MS-DOS error codes (platform/msdos only).
#pragma once

#include "platform/msdos/errors.h"

namespace dos::host {

// The MS-DOS error for errno value `error`, negated as the services answer
// it. Missing names are kFileNotFound; a missing or non-directory folder on
// the way is kPathNotFound; refusals of every kind are kAccessDenied.
int ErrorFromErrno(int error);

}  // namespace dos::host
