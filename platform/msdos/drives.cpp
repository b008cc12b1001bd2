// The current drive and directories, and the two ways between DOS paths
// and host paths.
#include "platform/msdos/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/msdos/drive_map.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/resolve.h"

namespace dos {
namespace {

// The DOS names of `parts` below the drive's root, joined with "\".
std::string DosNamesOf(const host::Drive& drive,
                       const std::vector<std::string>& parts) {
  std::string text, folder = drive.root;
  for (const std::string& part : parts) {
    if (!text.empty()) text += '\\';
    text += host::DosNameIn(folder, part);
    folder = host::JoinHostPath(folder, part);
  }
  return text;
}

}  // namespace

int GetCurrentDrive() { return host::CurrentDriveIndex(); }

int SetCurrentDrive(int drive) {
  if (drive >= 0 && drive < host::kDriveLetters &&
      !host::DriveAt(drive).root.empty())
    host::SelectDrive(drive);
  int letters = 1;
  for (int i = 0; i < host::kDriveLetters; ++i)
    if (!host::DriveAt(i).root.empty()) letters = i + 1;
  return letters;
}

int GetCurrentDirectory(int drive, std::string* out) {
  out->clear();
  int index = drive == 0 ? host::CurrentDriveIndex() : drive - 1;
  if (int ready = host::CheckDrive(index); ready != 0) return ready;
  const host::Drive& state = host::DriveAt(index);
  *out = DosNamesOf(state, state.cwd);
  return 0;
}

int GetCurrentDirectory(int drive, char out[64]) {
  std::string path;
  out[0] = '\0';
  if (int result = GetCurrentDirectory(drive, &path); result != 0)
    return result;
  if (path.size() > 63) return -kPathNotFound;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return 0;
}

int ChangeDirectory(const char* path) {
  host::HostEntry entry;
  if (int result = host::Resolve(path, &entry); result != 0) return result;
  struct stat st;
  if (!entry.exists || stat(entry.path.c_str(), &st) != 0 ||
      !S_ISDIR(st.st_mode) || access(entry.path.c_str(), X_OK) != 0)
    return -kPathNotFound;
  host::DriveAt(entry.drive).cwd = entry.parts;
  if (entry.drive == host::CurrentDriveIndex()) host::FollowCurrentDirectory();
  return 0;
}

bool DriveReady(int drive) {
  int index = drive == 0 ? host::CurrentDriveIndex() : drive - 1;
  return host::CheckDrive(index) == 0;
}

bool IsLink(const char* path) {
  host::HostEntry entry;
  struct stat st;
  if (host::ResolveExisting(path, &entry) != 0 || entry.name.empty())
    return false;
  if (entry.seen) return S_ISLNK(entry.st.st_mode);
  return lstat(entry.path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int HostPath(const char* dos_path, std::string* host_path) {
  host_path->clear();
  host::HostEntry entry;
  if (int result = host::Resolve(dos_path, &entry); result != 0) return result;
  *host_path = entry.path;
  return 0;
}

int DosPathOf(const std::string& host_path, std::string* dos_path) {
  dos_path->clear();
  std::string normal = host::NormalHostPath(host_path);
  // Through the real path as well, since drive folders are real paths; a
  // path that lies under C: as written stays there.
  std::vector<std::string> parts, real_parts;
  int drive = host::DriveHolding(normal, &parts);
  char buffer[PATH_MAX];
  if (drive != 2 && realpath(normal.c_str(), buffer) != nullptr) {
    int real_drive = host::DriveHolding(buffer, &real_parts);
    if (real_drive >= 0) {
      drive = real_drive;
      parts = real_parts;
    }
  }
  if (drive < 0) return -kPathNotFound;
  *dos_path = std::string(1, static_cast<char>('A' + drive)) + ":\\" +
              DosNamesOf(host::DriveAt(drive), parts);
  return 0;
}

}  // namespace dos
