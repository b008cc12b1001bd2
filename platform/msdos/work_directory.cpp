#include "platform/msdos/work_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/msdos/drives.h"
#include "platform/msdos/system.h"

namespace dos::host {
namespace {

// A folder of ours alone: a real directory (not a link), owned by us, that
// nobody else may enter.
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// The first in byte order of the folders "NAME-XXXXXX" in `base` that are
// ours alone, from earlier runs; "" when there is none.
std::string EarlierFreshFolder(const std::string& base,
                               const std::string& name) {
  DIR* dir = opendir(base.c_str());
  if (dir == nullptr) return "";
  std::string prefix = name + "-", chosen;
  while (struct dirent* entry = readdir(dir)) {
    std::string_view found = entry->d_name;
    if (found.size() != prefix.size() + 6 || !found.starts_with(prefix))
      continue;
    std::string path = (base == "/" ? "" : base) + "/" + std::string(found);
    if ((chosen.empty() || path < chosen) && IsPrivateFolder(path))
      chosen = path;
  }
  closedir(dir);
  return chosen;
}

}  // namespace

std::string PrivateFolderIn(const std::string& base) {
  std::string folder =
      (base == "/" ? "" : base) + "/zav-" + std::to_string(geteuid());
  mkdir(folder.c_str(), 0700);  // or it is there from an earlier run
  if (IsPrivateFolder(folder)) return folder;
  // Someone else holds that name (or it is open to others): a folder of our
  // own beside it, the one an earlier run made when there is one, so that
  // runs do not leave a folder each.
  std::string name = folder.substr(folder.rfind('/') + 1);
  if (std::string earlier = EarlierFreshFolder(base, name); !earlier.empty())
    return earlier;
  std::string fresh = folder + "-XXXXXX";
  if (mkdtemp(fresh.data()) == nullptr) return "";
  return fresh;
}

}  // namespace dos::host

namespace dos {

std::string DefaultWorkDirectory() {
  static std::string host_folder = [] {
    std::string base = "/tmp";
    if (const char* tmpdir = std::getenv("TMPDIR");
        tmpdir != nullptr && tmpdir[0] == '/') {
      struct stat st;
      if (stat(tmpdir, &st) == 0 && S_ISDIR(st.st_mode)) base = tmpdir;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return host::PrivateFolderIn(base);
  }();
  std::string dos_path;
  if (host_folder.empty() || DosPathOf(host_folder, &dos_path) != 0) return "";
  if (dos_path.back() != '\\') dos_path += '\\';
  return dos_path;
}

}  // namespace dos
