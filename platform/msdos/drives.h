// MS-DOS drives, directories, names and attributes on the host.
//
// A drive letter maps to a host folder. Without configuration C: is the
// user's home folder and D: the host root; the variable ZAV_DRIVES adds or
// replaces mappings ("A:=/media/floppy;E:=/srv/data"; "E:=" unmaps E:),
// read when a drive service is first used. The run starts on the drive that
// holds the host working directory (C: when it does, else the drive whose
// folder lies deepest), in that directory. A letter that is not mapped is
// kInvalidDrive; a mapped one whose folder is gone or unreadable is "not
// ready" (kDriveNotReady, and the critical-error handler is called). No
// DOS path reaches outside its drive's folder: "." and ".." are resolved
// on the text, and ".." at a root stays there; links inside are followed
// as any program follows them. Each drive has its own current directory;
// the host working directory follows the current drive's, so child
// programs start in it.
//
// Names. Every host entry has an 8.3 DOS name in upper case, unique in its
// folder. A host name whose Shift-JIS form is a valid 8.3 name keeps it
// (letters upper-cased; "日記.txt" is 日記.TXT); of names that differ only
// in case, the one spelled in upper case (else the first in byte order)
// keeps it. Every other name (long, not UTF-8, characters CP932 lacks or
// DOS forbids, a lost clash) gets an alias BASIS~N.EXT: up to 6 bytes of
// the name without dots and blanks, forbidden characters as '_', and the
// first 3 bytes after its last dot; N is the lowest free number, given in
// byte order of the host names ("LongName.txt" is LONGNA~1.TXT). So a
// fresh listing gives the same names in every process. Within a run a name
// keeps meaning its entry: entries that appear later get names still free,
// and an alias of an entry that went away is not given to another one
// until the folder is listed again (find-first with a wildcard derives its
// names afresh). Lookups compare DOS names without regard to case; a part
// that is no DOS name of its folder also finds a host name equal to it
// without regard to case, so long names typed on a command line work (in a
// folder that may be entered but not listed only the exact host spelling
// is found). A
// file created under a DOS name gets that name, converted to UTF-8, as its
// host name (trailing dots dropped).
//
// Attributes: 10h directory; 01h when the owner may not write; 20h regular
// file; 02h for names beginning with "."; 04h for anything neither a file
// nor a directory (FIFOs, sockets, devices), which searches without 04h do
// not return and Open and Delete refuse. A symbolic link shows as what it
// points to; a dangling link shows as an empty ordinary file (20h), so it
// can be seen and deleted. Results: >= 0 on success, the negated dos::Error.
// The services keep their state per process (drives, names, searches,
// handles) and are called from one thread, as MS-DOS was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dos {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolume = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
// A search attribute of this machine's own (find-first, below).
inline constexpr uint8_t kAttrOnlyDirectories = 0x80;

// Drive numbers: 0 = A: for the current-drive calls, 1 = A: (0 = current)
// for the calls that take an optional drive, as MS-DOS counts them.

// 19h / 0Eh: the current drive, 0 = A:. SetCurrentDrive answers the number
// of drive letters up to the last mapped one (4, A: to D:, by default) and
// leaves a letter that is not mapped unselected; a mapped drive is selected
// even when it is not ready, as MS-DOS selects an empty floppy drive.
int GetCurrentDrive();
int SetCurrentDrive(int drive);

// 47h: the current directory of drive (0 current, 1 A: ...) without drive,
// colon and leading backslash ("" at the root), into a 64-byte buffer.
// kInvalidDrive, kDriveNotReady; kPathNotFound when the path does not fit
// the 64 bytes (host folders can lie deeper than MS-DOS allowed: the
// std::string form has no limit).
int GetCurrentDirectory(int drive, char out[64]);
int GetCurrentDirectory(int drive, std::string* out);

// 3Bh: makes the directory the current one of its drive (the current drive
// unchanged). kPathNotFound (also for a file or a folder that cannot be
// entered), kInvalidDrive, kDriveNotReady.
int ChangeDirectory(const char* path);
// 39h: kFileExists when the name is taken (in any case), kPathNotFound for
// a missing parent or an impossible name, kAccessDenied.
int MakeDirectory(const char* path);
// 3Ah: removes an empty directory. kAccessDenied when not empty, a link or
// a drive's root; kCurrentDirectory when it is the current directory of its
// drive or of the current drive; kPathNotFound.
int RemoveDirectory(const char* path);
// The directory (a folder of this run's own, such as its work folder) is
// removed, if empty, by a signal that ends the program, as the program's
// own end removes it (SIGKILL aside, which no program sees); "" forgets
// it. One at a time. Results as HostPath.
int RemoveFolderAtEndingSignal(const char* path);
// The file (a work file of this run's own, in that folder) is deleted by
// a signal that ends the program, before the folder is removed; only the
// very file that is there now (a name that holds another entry by then is
// left alone). Up to four at a time: kTooManyOpenFiles beyond; kFileNotFound
// for no such file; others as HostPath. KeepAtEndingSignal forgets it (the
// program deletes it itself, or keeps it).
int DeleteAtEndingSignal(const char* path);
void KeepAtEndingSignal(const char* path);

// 41h: deletes a file or a link (a link, never its target; a link to a
// directory too). kAccessDenied for a read-only file (the program clears
// 01h first), a directory and a system entry (FIFO, socket, device);
// kFileNotFound, kPathNotFound.
int Delete(const char* path);

// RemoveDirectory, Delete and SetAttributes (below) for the entry
// `relative` below `folder`, for a program that walks a tree it changes
// (the removal of a directory with everything in it). `folder` is a DOS
// path as for the other services (the user's choice: links on its way are
// followed). `relative` is a path below it ("SUB\NAME.TXT", "\" or "/"
// between parts; no drive, no root, no "." or ".." part); its directories
// are entered one at a time as EnterFolder (below) enters them, never
// through a symbolic link. So no link below the folder, planted there or
// swapped in for a directory after a check, can lead the change anywhere
// else.
// DeleteBelow deletes a link in the last part, never its target;
// RemoveDirectoryBelow refuses one (kAccessDenied) as RemoveDirectory
// does, and SetAttributesBelow changes nothing through one. Results as the
// services they stand for, and kAccessDenied when a part on the way is a
// symbolic link; kPathNotFound when `relative` is empty, absolute or climbs, or
// a part on the way is missing or no directory.
int RemoveDirectoryBelow(const char* folder, const char* relative);
int DeleteBelow(const char* folder, const char* relative);
int SetAttributesBelow(const char* folder, const char* relative,
                       uint8_t attribute);

// Folders held open, for a program that writes many entries where outside
// input says (the archiver, member paths below its target). OpenFolder
// takes a DOS path as the other services do (the user's choice: links on
// its way are followed) and answers a folder handle (>= 0). EnterFolder
// answers a handle to the directory `name` of an open folder, made first
// when it is missing and `make` is set; it is entered relative to the open
// folder and never through a symbolic link, so handles entered from a
// folder reach only the folder's own tree: no link below it, planted there
// or swapped in for a directory after a check, can lead a change anywhere
// else, and a handle keeps meaning the directory it entered. The services
// ...InFolder act on one entry `name` of an open folder, relative to it: a
// name is one part, looked up as lookups do (DOS names, long host names),
// and no path is resolved again, so an entry deep below a folder costs
// what one beside it costs. Handles stay open until closed (at most 512 at
// a time: -kTooManyOpenFiles). Results as the services they stand for;
// kInvalidHandle for a handle that is not open, kPathNotFound for a name
// that is not one part (empty, a drive, a root, "." or "..").
// OpenFolder: kPathNotFound (also for a file), kInvalidDrive,
// kDriveNotReady. EnterFolder: kPathNotFound when it is missing (and not
// to be made) or no directory, kAccessDenied when it is a symbolic link or
// cannot be made.
int OpenFolder(const char* path);
int EnterFolder(int folder, const char* name, bool make);
int CloseFolder(int folder);

// What an entry of an open folder is: its attribute byte, date and time
// words and size as find-first tells them (a link as what it points to, a
// dangling one as an empty file), and whether the name is a link.
// kFileNotFound when there is no such entry.
struct EntryLook {
  uint8_t attribute;
  uint16_t time;
  uint16_t date;
  uint32_t size;
  bool link;
};
int LookInFolder(int folder, const char* name, EntryLook* out);

// Whether the entry of an open folder is the file open as `handle`, by
// that name or another (a hard link, a symbolic link to it): a file that
// is being read must not be replaced by what is read from it.
bool IsFileOpenAs(int folder, const char* name, int handle);

// Delete and SetAttributes for an entry of an open folder: a link is
// deleted, never its target; nothing is changed through one.
int DeleteInFolder(int folder, const char* name);
int SetAttributesInFolder(int folder, const char* name, uint8_t attribute);

// For an archiver giving a directory it wrote what its member holds: the
// directory `name` of an open folder gets the permission bits rwxrwxrwx
// of `permissions` that the umask lets through (never set-user-id,
// set-group-id or sticky) and the host mtime `seconds` since 1970-01-01
// UTC (any year), each when given. kFileNotFound, and kAccessDenied when
// the entry is a link or no directory.
int RestoreDirectoryInFolder(int folder, const char* name,
                             std::optional<int64_t> seconds,
                             std::optional<uint16_t> permissions);

// 56h: renames or moves a file or directory on one drive; never replaces an
// existing entry (kFileExists, also when the new name differs only in case
// or is the entry's own). Moved into another folder under its own DOS
// name, an entry keeps its host name ("Long Name.txt", LONGNA~1.TXT, stays
// "Long Name.txt"; kFileExists when the folder has an entry of that name). kNotSameDevice across drives (or host file
// systems); kAccessDenied for a directory moved into itself; kFileNotFound,
// kPathNotFound.
int Rename(const char* from, const char* to);

// 43h: reads (attribute byte >= 0) or sets the attribute byte. Only
// read-only changes anything on the host: setting it takes the write
// permissions away, clearing it gives back the ones taken (or the owner's).
// Through a link nothing is changed (the program must not change a link's
// target while it deletes the link). Setting 10h or 08h is ignored.
int GetAttributes(const char* path);
int SetAttributes(const char* path, uint8_t attribute);
// SetAttributes for a while (the source of a copy read-only while it is
// read): until the next SetAttributes of the entry (one that finds nothing
// to change included), a signal that ends the program gives it back the
// mode it had before this, as the program goes (SIGKILL aside, which no
// program sees). So a closed terminal or a kill in the middle of a long
// copy never leaves the user's file read-only for good.
int SetAttributesUntilRestored(const char* path, uint8_t attribute);

// 36h: free space of drive (0 current, 1 A: ...). The fields are wider
// than MS-DOS's registers, and counts are chosen so that the product of the
// first three is the free byte count, saturated at 4,294,967,295 (nothing
// wraps in 32-bit arithmetic): 512-byte sectors and the host's block as the
// cluster while the free bytes fit in 32 bits, else 1 x 1 x 4,294,967,295.
// total_clusters saturates at 4,294,967,295 as well; free_bytes is the
// free byte count in full, for a program that shows more than 32 bits.
// kInvalidDrive, kDriveNotReady.
struct FreeSpace {
  uint32_t sectors_per_cluster;
  uint32_t free_clusters;
  uint32_t bytes_per_sector;
  uint32_t total_clusters;
  uint64_t free_bytes;
};
int GetFreeSpace(int drive, FreeSpace* out);

// Whether drive (1 A: ..., 0 current) is mapped and its folder can be read.
// A mapped drive that is not ready calls the critical-error handler, as the
// disk request of MS-DOS would.
bool DriveReady(int drive);

// MS-DOS's critical-error routine: called (with nothing to answer) each
// time a request meets a mapped drive whose folder is gone or unreadable,
// before the request fails with kDriveNotReady. nullptr removes it.
void SetCriticalErrorHandler(void (*handler)());

// A batch: many requests in a row on the same folders (the directory
// browser's copy of its marked files). Within one, a drive found ready is
// taken as ready, and its folder as the one found then, for the paths
// looked up below it; a path that fails looks at its drive again, so a
// drive gone meanwhile is not ready as ever. COPY keeps the folder it
// copies into open for the next copy into that folder. A batch ends with
// its EndBatch (batches nest: the outermost end counts), and with it both
// memories: no folder is kept open, or trusted, past it.
void BeginBatch();
void EndBatch();

// 4Eh / 4Fh: find-first and find-next. The data area is the 43 bytes of the
// MS-DOS DTA; the fields from attribute to name are laid out as MS-DOS lays
// them out. Search attributes: ordinary files always match; 02h adds hidden,
// 04h system, 10h directories (an entry needs every one of its 02h, 04h,
// 10h bits in the search attributes); 80h, which MS-DOS does not know,
// answers only directories (with 10h: links to them too), and what the
// folder's listing tells is no directory is not even looked at, so that a
// walk over directories costs no look at each file. The pattern is a DOS path
// whose last part may hold * and ?, matched with DOS rules against the 8.3
// names; a last part without wildcards also finds a long host name as lookups
// do. Entries come in byte order of their host names; "." and ".." come first
// for a directory that is not a drive's root, as MS-DOS does. A search
// reads the folder's names once, at find-first, and looks at each entry when
// it answers it (an entry removed meanwhile is not answered, one added
// meanwhile is not in it); the 21 reserved bytes carry it, so a walk may
// save and restore them. The last 64 searches that have entries left stay
// available; of searches over a folder that changed between listings, only
// those over its two latest listings do.
// Answers 0, or kNoMoreFiles (also for find-first with no match),
// kPathNotFound, kAccessDenied (a folder that cannot be read),
// kInvalidDrive, kDriveNotReady.
#pragma pack(push, 1)
struct FindData {
  uint8_t reserved[21];  // the search state (see FindEntryFlags)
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

// Find-first of "*.*" with `attributes` inside the directory that the last
// answer of `found` named, as FindFirst of that directory's path and
// "\*.*" would answer: what a walk calls for each subdirectory it meets,
// so that the directory's path is not looked up again part by part (the
// walk needs no path for it). `found` must come from a search with
// wildcards that is still available. Answers as FindFirst;
// kPathNotFound as well when the entry answered is "." or "..", no
// directory (a link is followed as FindFirst follows it), or the search
// is no longer available.
int FindFirstInside(const FindData& found, uint8_t attributes, FindData* data);

// What a walk over directories needs beyond MS-DOS's fields, about the entry
// the last FindFirst or FindNext on `data` answered: kFindLink when it is a
// symbolic link (a link to a directory shows as a directory: a walk must
// delete it with Delete and must not enter it), kFindOtherFileSystem when
// it is a directory on another file system than the folder searched (a
// mount point, which a walk over a drive does not enter). "." and ".."
// carry neither.
inline constexpr uint8_t kFindLink = 0x01;
inline constexpr uint8_t kFindOtherFileSystem = 0x02;
uint8_t FindEntryFlags(const FindData& data);

// The size of the same entry in full, where FindData.size saturates at
// 4,294,967,295: for a program that shows files of 4 GiB and more.
uint64_t FindEntrySize(const FindData& data);

// What an archiver stores of the same entry beyond MS-DOS's fields: its
// host mtime in seconds since 1970-01-01 UTC (to the second, in any year,
// where the time and date words stop at 1980 and even seconds) and its
// permission bits rwxrwxrwx (never set-user-id, set-group-id or sticky),
// of its target for a link, as the answer saw them. 0, or kNoMoreFiles
// when the search is no longer available (as FindHostName), kFileNotFound
// when a saved answer's entry is gone meanwhile.
int FindEntryUnixStatus(const FindData& data, int64_t* seconds,
                        uint16_t* permissions);

// The host name (UTF-8, as the folder holds it) of the entry the last
// FindFirst or FindNext on `data` answered: what a program that stores or
// shows long names needs, without resolving the entry's path again. "."
// and ".." for those. 0, or kNoMoreFiles when the search is no longer
// available (it answered its last entry and was asked again, or 64 later
// searches took its place).
int FindHostName(const FindData& data, std::string* host_name);

// Whether the path's last part is a symbolic link (dangling or not).
bool IsLink(const char* path);

// The host path a DOS path names (for messages, the child runner and the
// archiver); "" and the error (kPathNotFound, kInvalidDrive,
// kDriveNotReady) when it names nothing reachable. A last part that does
// not exist yet is converted from Shift-JIS as it stands.
int HostPath(const char* dos_path, std::string* host_path);

// The DOS path (drive, colon, backslash, 8.3 names) of a host path, absolute
// or relative to the host working directory, when the path lies on a mapped
// drive (C: preferred, else the drive whose folder lies deepest);
// kPathNotFound otherwise.
int DosPathOf(const std::string& host_path, std::string* dos_path);

// Drive mappings set by the program itself (tests, tools): MapDrive maps a
// letter ('A'-'Z', either case) to a host folder for the rest of the run, ""
// unmaps it; the drive's current directory becomes its root.
// kInvalidDrive for another letter. ResetDrives forgets every mapping and
// current directory and sets them up again from HOME, ZAV_DRIVES and the
// host working directory, as at the start of the run.
int MapDrive(char letter, const std::string& host_folder);
void ResetDrives();

}  // namespace dos
