#include "platform/msdos/resolve.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/drive_map.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"

namespace dos::host {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// From this many parts on, a path's folder is remembered: looking each part
// up costs a look at its folder by its host path, so a walk over a deep
// tree, which resolves each folder's path and each file's, would cost the
// square of the depth for each path.
constexpr size_t kRemembered = 8;

// The folder the last deep path led to: the host parts the path started
// from, the parts of the DOS path that led there (as written, "." and ".."
// included) and the host parts they reached. Taken again for a path that
// starts the same way while its host path still names the same folder and
// no DOS name may have come to mean another entry since.
struct Reached {
  int drive = -1;
  uint64_t name_changes = 0;  // NameChanges() when it was reached
  std::vector<std::string> start;
  std::vector<std::string> written;
  std::vector<std::string> parts;
  dev_t device = 0;
  ino_t inode = 0;
};
Reached reached;

bool SameFolder(const std::string& path, const Reached& folder,
                struct stat* st) {
  return stat(path.c_str(), st) == 0 && S_ISDIR(st->st_mode) &&
         st->st_dev == folder.device && st->st_ino == folder.inode;
}

// How many parts of `path` the remembered folder stands for (0 for none);
// then *parts are its host parts and *st its stat.
size_t Remembered(const Drive& drive, int index, const DosPath& path,
                  std::vector<std::string>* parts, struct stat* st) {
  struct stat seen;
  if (path.parts.size() < kRemembered || reached.drive != index ||
      reached.name_changes != NameChanges() ||
      reached.start != *parts || reached.written.size() >= path.parts.size() ||
      !std::equal(reached.written.begin(), reached.written.end(),
                  path.parts.begin()) ||
      !SameFolder(HostPathOf(drive, reached.parts), reached, &seen))
    return 0;
  *parts = reached.parts;
  *st = seen;
  return reached.written.size();
}

void Remember(int index, std::vector<std::string> start, const DosPath& path,
              const HostEntry& entry, const struct stat* folder) {
  struct stat st;
  if (folder != nullptr)
    st = *folder;
  else if (stat(entry.folder.c_str(), &st) != 0)
    return;
  reached.drive = index;
  reached.name_changes = NameChanges();
  reached.start = std::move(start);
  reached.written.assign(path.parts.begin(), path.parts.end() - 1);
  reached.parts.assign(entry.parts.begin(), entry.parts.end() - 1);
  reached.device = st.st_dev;
  reached.inode = st.st_ino;
}

// Each part is looked up in the folder the parts before it reached. What
// the look at one part shows (a directory, not a link) is the next
// folder's stat, and the drive's check gives the root's, so a folder is
// not looked at again to look into it. `trust_batch`: a batch's earlier
// look at the drive may stand for its check and its folder's stat
// (*trusted then tells that it did).
int LookUp(std::string_view dos_path, HostEntry* out, bool trust_batch,
           bool* trusted) {
  *out = HostEntry();
  DosPath path;
  if (!ParseDosPath(dos_path, &path)) return -kPathNotFound;
  out->drive = path.drive >= 0 ? path.drive : CurrentDriveIndex();
  struct stat root;
  bool earlier = false;
  if (int ready = trust_batch ? CheckDriveOnce(out->drive, &root, &earlier)
                              : CheckDrive(out->drive, &root);
      ready != 0)
    return ready;
  *trusted = earlier;
  const Drive& drive = DriveAt(out->drive);
  if (!path.absolute) out->parts = drive.cwd;
  std::vector<std::string> start = out->parts;

  struct stat folder = root;  // valid while `known`
  bool known = out->parts.empty();
  bool folder_earlier = earlier;  // `folder` is the batch's look at the root
  size_t first = Remembered(drive, out->drive, path, &out->parts, &folder);
  if (first > 0) {
    known = true;
    folder_earlier = false;
  }
  struct stat holder;  // the folder of the last part, while `holder_known`
  bool holder_known = false, holder_earlier = false;
  for (size_t i = first; i < path.parts.size(); ++i) {
    const std::string& part = path.parts[i];
    bool last = i + 1 == path.parts.size();
    if (!out->exists) return -kPathNotFound;  // a missing folder on the way
    out->written.clear();
    out->seen = false;
    if (part == ".") continue;
    if (part == "..") {
      if (!out->parts.empty()) out->parts.pop_back();
      folder = root;
      known = out->parts.empty();
      folder_earlier = earlier;
      continue;
    }
    std::string trimmed = TrimmedPart(part);
    if (trimmed.empty()) return -kPathNotFound;
    std::string folder_path = HostPathOf(drive, out->parts);
    std::string host_name;
    Look look;
    look.folder = known ? &folder : nullptr;
    look.folder_earlier = known && folder_earlier;
    int found = FindEntry(folder_path, trimmed, &host_name, &look);
    if (last) {  // the holder as the look-up last saw it
      holder_known = known || look.folder_looked;
      holder_earlier = look.folder_earlier && !look.folder_looked;
      holder = look.folder_looked ? look.folder_now : folder;
    }
    if (found != 0) {
      if (!last || found == -kPathNotFound) return -kPathNotFound;
      out->exists = false;  // the name a new entry gets
    }
    out->parts.push_back(host_name);
    out->written = trimmed;
    out->seen = out->exists && look.seen;
    if (out->seen) out->st = look.entry;
    known = out->seen && !S_ISLNK(out->st.st_mode);
    folder_earlier = false;
    if (known) folder = out->st;
  }
  if (out->written.empty() && !path.parts.empty() && out->exists &&
      !(known ? S_ISDIR(folder.st_mode)
              : IsDirectory(HostPathOf(drive, out->parts)))) {
    return -kPathNotFound;  // "FILE\." or "FILE\.." after a file
  }
  // The root, or "." and "..": a service takes this as the entry's stat
  // as it is now.
  if (out->written.empty() && known && !folder_earlier) {
    out->seen = true;
    out->st = folder;
  }
  out->path = HostPathOf(drive, out->parts);
  bool named = !out->parts.empty() && !out->written.empty();
  if (named && holder_known) {
    out->folder_seen = true;
    out->folder_current = !holder_earlier;
    out->folder_st = holder;
  }
  if (!out->parts.empty()) {
    out->name = out->parts.back();
    std::vector<std::string> up(out->parts.begin(), out->parts.end() - 1);
    out->folder = HostPathOf(drive, up);
  } else {
    out->folder = out->path;
  }
  // A path whose last part is a name (not "." or "..") leaves the folder
  // that holds it.
  if (path.parts.size() >= kRemembered && !out->parts.empty() &&
      out->written == TrimmedPart(path.parts.back()))
    Remember(out->drive, std::move(start), path, *out,
             holder_known ? &holder : nullptr);
  return 0;
}

}  // namespace

// In a batch a path that fails through the batch's look at its drive is
// looked up again with the drive looked at now, and so answers as outside
// a batch (a drive gone meanwhile is not ready).
int Resolve(std::string_view dos_path, HostEntry* out) {
  bool trusted = false;
  int result = LookUp(dos_path, out, true, &trusted);
  if (result == 0 || !trusted) return result;
  ForgetBatchLooks();
  return LookUp(dos_path, out, false, &trusted);
}

int ResolveExisting(std::string_view dos_path, HostEntry* out) {
  int result = Resolve(dos_path, out);
  if (result == 0 && !out->exists) return -kFileNotFound;
  return result;
}

}  // namespace dos::host
