#include "platform/msdos/resolve.h"

#include <sys/stat.h>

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

}  // namespace

int Resolve(std::string_view dos_path, HostEntry* out) {
  *out = HostEntry();
  DosPath path;
  if (!ParseDosPath(dos_path, &path)) return -kPathNotFound;
  out->drive = path.drive >= 0 ? path.drive : CurrentDriveIndex();
  if (int ready = CheckDrive(out->drive); ready != 0) return ready;
  const Drive& drive = DriveAt(out->drive);
  if (!path.absolute) out->parts = drive.cwd;

  for (size_t i = 0; i < path.parts.size(); ++i) {
    const std::string& part = path.parts[i];
    bool last = i + 1 == path.parts.size();
    if (!out->exists) return -kPathNotFound;  // a missing folder on the way
    out->written.clear();
    if (part == ".") continue;
    if (part == "..") {
      if (!out->parts.empty()) out->parts.pop_back();
      continue;
    }
    std::string trimmed = TrimmedPart(part);
    if (trimmed.empty()) return -kPathNotFound;
    std::string folder = HostPathOf(drive, out->parts);
    std::string host_name;
    if (int found = FindEntry(folder, trimmed, &host_name); found != 0) {
      if (!last || found == -kPathNotFound) return -kPathNotFound;
      out->exists = false;  // the name a new entry gets
    }
    out->parts.push_back(host_name);
    out->written = trimmed;
  }
  if (out->written.empty() && !path.parts.empty() && out->exists &&
      !IsDirectory(HostPathOf(drive, out->parts))) {
    return -kPathNotFound;  // "FILE\." or "FILE\.." after a file
  }
  out->path = HostPathOf(drive, out->parts);
  if (!out->parts.empty()) {
    out->name = out->parts.back();
    std::vector<std::string> up(out->parts.begin(), out->parts.end() - 1);
    out->folder = HostPathOf(drive, up);
  } else {
    out->folder = out->path;
  }
  return 0;
}

int ResolveExisting(std::string_view dos_path, HostEntry* out) {
  int result = Resolve(dos_path, out);
  if (result == 0 && !out->exists) return -kFileNotFound;
  return result;
}

}  // namespace dos::host
