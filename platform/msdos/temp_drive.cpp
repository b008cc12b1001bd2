#include "platform/msdos/temp_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/msdos/drive_map.h"
#include "platform/msdos/drives.h"

namespace dos::testing {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
  std::perror((std::string("TempDrive: ") + what + " " + path).c_str());
  std::abort();
}

void RemoveTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    chmod(path.c_str(), 0700);
    if (DIR* dir = opendir(path.c_str())) {
      std::vector<std::string> names;
      while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
      for (const std::string& name : names) RemoveTree(path + "/" + name);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

TempDrive::TempDrive(char letter) : letter_(letter) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string base = tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
  std::string folder = base + "/zav-test-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) Fail("cannot create", folder);
  char real[PATH_MAX];
  if (realpath(folder.c_str(), real) == nullptr) Fail("cannot resolve", folder);
  root_ = real;

  char cwd[PATH_MAX];
  saved_cwd_ = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
  saved_drive_ = dos::GetCurrentDrive();
  saved_root_ = dos::host::DriveAt(letter - 'A').root;
  saved_parts_ = dos::host::DriveAt(letter - 'A').cwd;
  if (dos::MapDrive(letter, root_) != 0) Fail("cannot map", root_);
  dos::SetCurrentDrive(letter - 'A');
}

TempDrive::~TempDrive() {
  dos::host::DriveAt(letter_ - 'A') =
      dos::host::Drive{saved_root_, saved_parts_};
  dos::host::SelectDrive(saved_drive_);
  if (chdir(saved_cwd_.c_str()) != 0) {
    // The test removed the folder it started in; nothing to go back to.
  }
  RemoveTree(root_);
}

std::string TempDrive::HostPath(std::string_view relative) const {
  return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void TempDrive::MakeFile(std::string_view relative,
                         std::string_view contents) const {
  std::string path = HostPath(relative);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", path);
  if (write(fd, contents.data(), contents.size()) !=
      static_cast<ssize_t>(contents.size()))
    Fail("cannot write", path);
  close(fd);
}

void TempDrive::MakeFolder(std::string_view relative) const {
  for (size_t end = 0; end != std::string_view::npos;) {
    end = relative.find('/', end + 1);
    std::string path = HostPath(relative.substr(0, end));
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
      Fail("cannot create folder", path);
  }
}

void TempDrive::MakeLink(std::string_view relative,
                         std::string_view target) const {
  std::string path = HostPath(relative);
  if (symlink(std::string(target).c_str(), path.c_str()) != 0)
    Fail("cannot link", path);
}

void TempDrive::MakeFifo(std::string_view relative) const {
  std::string path = HostPath(relative);
  if (mkfifo(path.c_str(), 0644) != 0) Fail("cannot make FIFO", path);
}

std::string TempDrive::ReadFile(std::string_view relative) const {
  std::string path = HostPath(relative);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path);
  std::string contents;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, n);
  close(fd);
  return contents;
}

bool TempDrive::Exists(std::string_view relative) const {
  struct stat st;
  return lstat(HostPath(relative).c_str(), &st) == 0;
}

}  // namespace dos::testing
