// From a DOS path to the host entry it names (platform/msdos only).
//
// The drive is the path's letter or the current drive; a relative path
// starts in that drive's current directory. "." is skipped and ".." drops
// the part before it, never going above the drive's root, before anything
// is looked up, so no DOS path leads outside its drive's folder (links met
// on the way are followed, as any program follows them). Every part but the
// last must name an existing directory; the last may be missing, and then
// names the host name a new entry would get: the part as written (trailing
// dots dropped), converted to UTF-8.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

struct HostEntry {
  int drive = 0;
  std::vector<std::string> parts;  // host names below the drive's root
  std::string path;                // the host path of the entry
  std::string folder;              // the host folder holding it
  std::string name;                // its host name; "" for the root
  std::string written;             // the last part as written; "" for root
  bool exists = true;
  // The entry as the look-up saw it (lstat: a link as itself; the folder
  // itself for the root and for a path ending in "." or ".."), when it
  // looked at it: what a service may take instead of looking again.
  bool seen = false;
  struct stat st = {};
  // The folder holding it (through links) as the look-up saw it, for a
  // path whose last part is a name, when it looked at that folder;
  // `folder_current` unless that was a batch's earlier look at the drive
  // (drives.h), which tells which folder it is but not its times.
  bool folder_seen = false;
  bool folder_current = false;
  struct stat folder_st = {};
};

// 0, or -kInvalidDrive (letter not mapped), -kDriveNotReady, -kPathNotFound
// (a part on the way is missing or not a directory, or the path is empty
// or holds a part made only of dots).
int Resolve(std::string_view dos_path, HostEntry* out);

// The host entry of a path that must exist: as Resolve, and -kFileNotFound
// when the last part is missing.
int ResolveExisting(std::string_view dos_path, HostEntry* out);

}  // namespace dos::host
