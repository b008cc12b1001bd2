// The drive table: host folder and current directory of each letter
// (platform/msdos only).
//
// 26 drives, index 0 = A:. A drive's root is an absolute host folder (its
// real path when it existed at mapping time), "" when the letter is not
// mapped. Its current directory is kept as the host names below the root,
// so it keeps naming the same folder whatever DOS names its parts show.
// The table is set up on first use from HOME, ZAV_DRIVES and the working
// directory (drives.h), or again by ResetDrives.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

namespace dos::host {

inline constexpr int kDriveLetters = 26;

// The drive's folder as it was when it was last found readable.
struct ReadableRoot {
  bool valid = false;
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  struct timespec ctime = {};
};

struct Drive {
  std::string root;
  std::vector<std::string> cwd;
  ReadableRoot readable = {};
  // The batch's look at the folder (drives.h: BeginBatch), once taken.
  bool batch_seen = false;
  struct stat batch_root = {};
};

Drive& DriveAt(int index);
int CurrentDriveIndex();
void SelectDrive(int index);

// 0 when the drive is mapped and its folder can be read; -kInvalidDrive for
// a letter that is not mapped; -kDriveNotReady, after calling the
// critical-error handler, for a folder that is gone or unreadable. With
// `root`, the folder's stat (through links) when it is ready, for a caller
// that goes on to look into it.
int CheckDrive(int index, struct stat* root = nullptr);

// CheckDrive within a batch: a drive found ready once in it is taken as
// ready, and its folder as the one looked at then, without looking again
// (*earlier is then true: `root` is that look, its times may be old).
// Outside a batch, CheckDrive.
int CheckDriveOnce(int index, struct stat* root, bool* earlier);

// Whether a batch is open, and the batch's looks at the drives forgotten
// (at its end, and for a path that failed through one).
bool InBatch();
void ForgetBatchLooks();

// The host path of `parts` (host names) below the drive's root.
std::string HostPathOf(const Drive& drive,
                       const std::vector<std::string>& parts);

// Makes the host working directory the current drive's current directory
// (nothing happens when that cannot be entered).
void FollowCurrentDirectory();

// The drive that holds the absolute, normal host path `path` (C: when it
// does, else the drive whose folder lies deepest) and the host names below
// its root; -1 when no drive holds it.
int DriveHolding(const std::string& path, std::vector<std::string>* parts);

// An absolute host path with "." and ".." parts resolved lexically and no
// doubled or trailing slash; a relative one is taken from the working
// directory.
std::string NormalHostPath(const std::string& path);

}  // namespace dos::host
