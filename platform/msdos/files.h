// MS-DOS file handles (INT 21h functions 3Ch to 42h, 57h, 5Bh).
//
// Paths are NUL-terminated Shift-JIS DOS paths: an optional drive letter and
// colon, "\" (or "/") separators, 8.3 names looked up without regard to
// case (drives.h tells how they reach host files). Handles 0, 1 and 2 are
// the host's standard input, output and error (Close leaves them open);
// files get small numbers >= 5, as MS-DOS gives them after its five
// standard handles, at most 250 at a time. Results: >= 0 on success, the
// negated dos::Error on failure; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

enum OpenMode : int { kReadOnly = 0, kWriteOnly = 1, kReadWrite = 2 };

// 3Dh: opens an existing file (through links, as any program opens them).
// kFileNotFound, kPathNotFound, kInvalidAccessCode for another mode;
// directories, devices, FIFOs and sockets are kAccessDenied, and so is
// writing to a read-only file (one whose owner may not write).
int Open(const char* path, OpenMode mode);

// 3Ch: creates the file, or truncates an existing one, open for reading and
// writing; attribute 01h makes it read-only once closed (other bits change
// nothing). A new file's host name is the last part as written, in UTF-8.
// kAccessDenied for a read-only file, a directory, a device and a symbolic
// link (a link is never truncated through: no planted link can aim a work
// file or an extracted file at another file); kPathNotFound for a name with
// wildcards or control characters. 5Bh (CreateNew): the same but
// kFileExists when any entry of that DOS name exists (a link included).
int Create(const char* path, uint8_t attribute);
int CreateNew(const char* path, uint8_t attribute);

// CreateNew for the entry `name` of a folder held open (OpenFolder,
// EnterFolder: drives.h), made there and never through a link.
// kFileExists when any entry of that name exists (a link included);
// kInvalidHandle, and kPathNotFound for a name that is not one part.
int CreateNewInFolder(int folder, const char* name, uint8_t attribute);

// 3Eh. kInvalidHandle; kWriteFault when the host reports a late write
// error. Closing a replace handle (below) abandons the replacement.
int Close(int handle);

// 3Fh: bytes read, 0 at the end of the file; on handle 0 what the terminal
// or pipe has. kInvalidHandle, kAccessDenied (opened for writing only),
// kReadFault.
long Read(int handle, void* buffer, size_t count);

// 40h: bytes written; fewer than count (possibly 0) when the disk is full or
// the file size limit is reached (ulimit -f: the signal the host would end
// the program with is ignored from the program's start). A count of 0 cuts the file at the current
// position. kInvalidHandle, kAccessDenied (opened for reading only),
// kWriteFault.
long Write(int handle, const void* buffer, size_t count);

// 42h: moves the position and answers the new one. A position before the
// start of the file is refused with kSeekError and leaves it unchanged; so
// is any move on a pipe or terminal. kInvalidFunction for another origin.
enum SeekOrigin : int { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };
int64_t Seek(int handle, int64_t offset, SeekOrigin origin);

// 57h: the file's date and time words (host mtime, local time; before 1980
// reads as 1980-01-01 00:00). Setting changes the host mtime only.
int GetFileTime(int handle, uint16_t* time, uint16_t* date);
int SetFileTime(int handle, uint16_t time, uint16_t date);

// What an archiver restores beyond MS-DOS's fields, one host call each on
// the open file. SetFileUnixTime sets the host mtime to `seconds` since
// 1970-01-01 UTC, to the second and in any year (before 1980 too).
// SetFilePermissions gives the file the permission bits rwxrwxrwx of
// `bits` that the umask lets through, never set-user-id, set-group-id or
// sticky; on a replace handle they are what the commit gives the new file
// instead of the replaced file's. kInvalidHandle.
int SetFileUnixTime(int handle, int64_t seconds);
int SetFilePermissions(int handle, uint16_t bits);

// Safe replacement of a whole file, for programs that rewrite one (the
// settings tool its program file, the archiver an archive). BeginReplace
// answers a handle to a new, empty temporary file beside the target (a
// file of no name, or where the host has none a hidden ".NAME.zav-XXXXXX",
// created exclusively, so never through a link);
// the program writes the new contents with Write (Read and Seek work too)
// and then either commits or abandons. CommitReplace flushes the file to the
// disk (fsync), gives it the target's owner and mode bits (0666 less the
// umask for a new target) and renames it over the target in one step, then
// flushes the folder; it refuses with kWriteFault, leaving the target as it
// was, when any Write on the handle fell short (a full disk) or the flush
// failed. So a full disk, an error or a crash at any moment leaves either
// the old file or the complete new one; a crash before the commit leaves
// nothing else (the hidden temporary file on a host without files of no
// name). A target that is a link has its target
// file replaced and the link kept. Both free the handle.
// BeginReplace: kAccessDenied for a read-only file, a directory, a device;
// kPathNotFound, kFileNotFound (dangling link), kTooManyOpenFiles; the
// target need not exist yet.
int BeginReplace(const char* path);
// The same for the entry `name` of a folder held open; a link is refused
// (kAccessDenied) rather than followed, and the new file is made beside it
// in that folder, whatever happens to its path meanwhile.
int BeginReplaceInFolder(int folder, const char* name);
// With Flush::kWhenReplacing the two flushes are made only when the commit
// replaces a file: a new file (a copy under a new name) has no older
// contents to lose when the machine stops before its blocks reach the disk,
// and a copy of many small files would otherwise wait for the disk at each.
enum class Flush { kAlways, kWhenReplacing };
int CommitReplace(int handle, Flush flush = Flush::kAlways);  // 0, ...
// For a new file that must not replace anything, made the same way: the
// complete file (flushed to the disk with Flush::kAlways: a new archive
// must be whole when its name appears) is given the target's name only
// when nothing holds it by then (kFileExists otherwise, the temporary
// file removed), so a crash never leaves a partial file under it and a
// file that appeared meanwhile is never replaced. The new file gets 0666
// less the umask.
int CommitNew(int handle, Flush flush = Flush::kAlways);
// BeginReplaceInFolder for a file that is to be new (an extracted member):
// kFileExists when any entry of that name exists (a link included), as
// CreateNewInFolder. The file has a new file's mode from the start
// (SetFilePermissions sets it at once), and the handle holds on to the
// folder handle rather than a descriptor of its own; a commit is
// CommitNew. So the member shows under its name only once it is whole,
// for a few system calls more than CreateNewInFolder and Close.
int BeginNewInFolder(int folder, const char* name);
void AbortReplace(int handle);  // removes the temporary file

// 0Dh (disk reset) for the disk that holds the file or directory `path`:
// everything written to that file system reaches the disk (syncfs). What a
// program calls before it deletes files whose copies it made, so a machine
// that stops meanwhile cannot lose both. kFileNotFound, kPathNotFound,
// kWriteFault.
int FlushDisk(const char* path);

}  // namespace dos
