#include "platform/msdos/folder_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/msdos/dos_path.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"
#include "platform/msdos/resolve.h"

namespace dos::host {
namespace {

int OpenFolder(const std::string& host_path, FolderEntry* out) {
  if (out->folder_fd >= 0) close(out->folder_fd);
  out->folder_fd = open(host_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  out->folder = host_path;
  return out->folder_fd >= 0 ? 0 : -kPathNotFound;
}

// Enters the directory `host_name` of the open folder, never through a
// link.
int EnterBelow(const std::string& host_name, FolderEntry* out) {
  int fd = openat(out->folder_fd, host_name.c_str(),
                  O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    struct stat st;
    bool link = fstatat(out->folder_fd, host_name.c_str(), &st,
                        AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(st.st_mode);
    return link ? -kAccessDenied : -kPathNotFound;
  }
  close(out->folder_fd);
  out->folder_fd = fd;
  out->folder = JoinHostPath(out->folder, host_name);
  return 0;
}

}  // namespace

FolderEntry::~FolderEntry() {
  if (folder_fd >= 0) close(folder_fd);
}

int OpenEntry(std::string_view dos_path, FolderEntry* out) {
  HostEntry entry;
  if (int result = Resolve(dos_path, &entry); result != 0) return result;
  out->name = entry.name;
  out->written = entry.written;
  out->exists = entry.exists;
  return OpenFolder(entry.folder, out);
}

int OpenEntryBelow(const char* folder, const char* relative, FolderEntry* out) {
  HostEntry base;
  if (int result = Resolve(folder, &base); result != 0) return result;
  if (!base.exists) return -kPathNotFound;
  DosPath path;
  if (!ParseDosPath(relative, &path) || path.drive >= 0 || path.absolute ||
      path.parts.empty())
    return -kPathNotFound;
  if (int result = OpenFolder(base.path, out); result != 0) return result;
  for (size_t i = 0; i < path.parts.size(); ++i) {
    std::string part = TrimmedPart(path.parts[i]);
    if (part.empty() || part == "." || part == "..") return -kPathNotFound;
    std::string host_name;
    bool found = FindEntry(out->folder, part, &host_name) == 0;
    if (i + 1 == path.parts.size()) {
      out->name = host_name;  // as a new entry would be named when missing
      out->written = part;
      out->exists = found;
      return 0;
    }
    if (!found) return -kPathNotFound;
    if (int result = EnterBelow(host_name, out); result != 0) return result;
  }
  return -kPathNotFound;  // not reached: there is a last part
}

int OpenHostEntry(const std::string& host_path, FolderEntry* out) {
  size_t slash = host_path.rfind('/');
  out->name = host_path.substr(slash + 1);
  out->written.clear();
  out->exists = true;
  return OpenFolder(slash == 0 ? "/" : host_path.substr(0, slash), out);
}

}  // namespace dos::host
