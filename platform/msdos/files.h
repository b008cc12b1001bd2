// MS-DOS file handles (INT 21h functions 3Ch to 42h, 57h, 5Bh).
//
// Paths are NUL-terminated Shift-JIS DOS paths: an optional drive letter and
// colon, "\" separators, 8.3 names looked up without regard to case
// (drives.h tells how they reach host files). Handles are small numbers
// >= 5, as MS-DOS gives them after its five standard handles. Results: >= 0
// on success, the negated dos::Error on failure.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

enum OpenMode : int { kReadOnly = 0, kWriteOnly = 1, kReadWrite = 2 };

// 3Dh: opens an existing file. Directories and devices are refused
// (kAccessDenied); so is writing to a read-only file.
int Open(const char* path, OpenMode mode);

// 3Ch: creates the file, or truncates an existing one, with the attribute
// (01h makes it read-only once closed). A read-only existing file is
// kAccessDenied. 5Bh (CreateNew): the same but kFileExists when it exists.
int Create(const char* path, uint8_t attribute);
int CreateNew(const char* path, uint8_t attribute);

// 3Eh.
int Close(int handle);

// 3Fh: bytes read, 0 at the end of the file.
long Read(int handle, void* buffer, size_t count);

// 40h: bytes written; fewer than count when the disk is full. A count of 0
// cuts the file at the current position.
long Write(int handle, const void* buffer, size_t count);

// 42h: moves the position and answers the new one. A position before the
// start of the file is refused with kSeekError and leaves it unchanged.
enum SeekOrigin : int { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };
int64_t Seek(int handle, int64_t offset, SeekOrigin origin);

// 57h: the file's date and time words (host mtime, local time).
int GetFileTime(int handle, uint16_t* time, uint16_t* date);
int SetFileTime(int handle, uint16_t time, uint16_t date);

}  // namespace dos
