// MS-DOS error codes. Every service of platform/msdos answers a value >= 0
// on success and the negated error code on failure, and never throws.
#pragma once

namespace dos {

enum Error : int {
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,      // read-only file, directory not empty, refused
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidAccessCode = 12,
  kInvalidDrive = 15,     // drive letter not mapped
  kCurrentDirectory = 16, // removing the current directory
  kNotSameDevice = 17,    // rename across drives
  kNoMoreFiles = 18,
  kDriveNotReady = 21,    // mapped, but its folder is gone or unreadable
  kSeekError = 25,        // position before the start of the file
  kWriteFault = 29,       // the host refused a write (disk full, I/O)
  kReadFault = 30,
  kFileExists = 80,       // create-new, make directory or rename target
};

}  // namespace dos
