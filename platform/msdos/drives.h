// MS-DOS drives, directories, names and attributes on the host.
//
// A drive letter maps to a host folder. Without configuration C: is the
// user's home folder and D: the host root; the variable ZAV_DRIVES adds or
// replaces mappings ("A:=/media/floppy;E:=/srv/data"). A letter that is not
// mapped, or whose folder is gone, is "not ready". No DOS path reaches
// outside its drive's folder. Each drive has its own current directory; the
// host working directory follows the current drive's, so child programs
// start in it.
//
// Every host entry has an 8.3 DOS name in upper case: a host name whose
// Shift-JIS form is a valid 8.3 name keeps it (letters upper-cased); any
// other name gets a stable alias such as LONGNA~1.TXT, unique in its folder.
// A file created under a DOS name gets that name, in UTF-8, as its host
// name. Attributes: 10h directory, 01h when the owner may not write, 20h on
// regular files, 02h for names beginning with ".", 04h for anything neither
// a file nor a directory. Results: >= 0 on success, the negated dos::Error.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolume = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;

// Drive numbers: 0 = A: for the current-drive calls, 1 = A: (0 = current)
// for the calls that take an optional drive, as MS-DOS counts them.

// 19h / 0Eh: the current drive, 0 = A:. SetCurrentDrive answers the number
// of drive letters (26) and leaves an unmapped drive unselected.
int GetCurrentDrive();
int SetCurrentDrive(int drive);

// 47h: the current directory of drive (0 current, 1 A: ...) without drive,
// colon and leading backslash ("" at the root), into a 64-byte buffer.
int GetCurrentDirectory(int drive, char out[64]);

// 3Bh / 39h / 3Ah: change, make, remove a directory.
int ChangeDirectory(const char* path);
int MakeDirectory(const char* path);
int RemoveDirectory(const char* path);

// 41h: deletes a file (a link, never its target). 56h: renames or moves a
// file or directory on one drive; never replaces an existing entry
// (kFileExists).
int Delete(const char* path);
int Rename(const char* from, const char* to);

// 43h: reads or sets the attribute byte (read-only is the only one that
// changes anything on the host).
int GetAttributes(const char* path);
int SetAttributes(const char* path, uint8_t attribute);

// 36h: free space of drive (0 current, 1 A: ...). The fields are wider
// than MS-DOS's registers, and counts are chosen so that the product of the
// first three is the free byte count, saturated at 4,294,967,295 (nothing
// wraps in 32-bit arithmetic). A drive that is not ready answers
// kDriveNotReady.
struct FreeSpace {
  uint32_t sectors_per_cluster;
  uint32_t free_clusters;
  uint32_t bytes_per_sector;
  uint32_t total_clusters;
};
int GetFreeSpace(int drive, FreeSpace* out);

// Whether drive (1 A: ...) is mapped and its folder answers.
bool DriveReady(int drive);

// 4Eh / 4Fh: find-first and find-next. The data area is the 43 bytes of the
// MS-DOS DTA; the fields from attribute to name are laid out as MS-DOS lays
// them out. Search attributes: ordinary files always match; 02h adds hidden,
// 04h system, 10h directories. The pattern is a DOS path whose last part
// may hold * and ?, matched with DOS rules against the 8.3 names. "." and
// ".." are returned for a directory that is not a drive's root, as MS-DOS
// does. Answers 0, or kNoMoreFiles (also for find-first with no match),
// kPathNotFound, kDriveNotReady.
#pragma pack(push, 1)
struct FindData {
  uint8_t reserved[21];  // the search state (an index into a host listing)
  uint8_t attribute;
  uint16_t time;
  uint16_t date;
  uint32_t size;
  char name[13];
};
#pragma pack(pop)
static_assert(sizeof(FindData) == 43);
int FindFirst(const char* pattern, uint8_t attributes, FindData* data);
int FindNext(FindData* data);

// The host path a DOS path names (for messages, the child runner and the
// archiver); "" and kPathNotFound when it names nothing reachable. Names that
// do not exist yet are converted from Shift-JIS as they stand.
int HostPath(const char* dos_path, std::string* host_path);

// The DOS path (drive, colon, backslash, 8.3 names) of a host path, when the
// path lies on a mapped drive.
int DosPathOf(const std::string& host_path, std::string* dos_path);

}  // namespace dos
