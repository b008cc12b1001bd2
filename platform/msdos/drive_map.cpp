#include "platform/msdos/drive_map.h"

#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/folder_names.h"

namespace dos::host {
namespace {

struct DriveTable {
  bool ready = false;
  Drive drives[kDriveLetters];
  int current = 2;  // C:
};

DriveTable table;
void (*critical_error_handler)() = nullptr;

// Whether the folder is the one found readable last time with nothing
// that decides access changed since: permissions, owner and access lists
// change the change time, and a process started from this one (where it
// may take other credentials) starts without the memory.
bool SameAccess(const ReadableRoot& known, const struct stat& st) {
  return known.valid && known.device == st.st_dev &&
         known.inode == st.st_ino && known.mode == st.st_mode &&
         known.uid == st.st_uid && known.gid == st.st_gid &&
         known.ctime.tv_sec == st.st_ctim.tv_sec &&
         known.ctime.tv_nsec == st.st_ctim.tv_nsec;
}

[[maybe_unused]] const bool forgotten_in_children = [] {
  pthread_atfork(nullptr, nullptr, [] {
    for (Drive& drive : table.drives) drive.readable = ReadableRoot();
    ForgetBatchLooks();
  });
  return true;
}();

std::string WorkingDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (struct passwd* user = getpwuid(getuid())) return user->pw_dir;
  return "";
}

// The real path when the folder exists, else the normalised path.
std::string RootFolder(const std::string& path) {
  std::string normal = NormalHostPath(path);
  char buffer[PATH_MAX];
  if (realpath(normal.c_str(), buffer) != nullptr) return buffer;
  return normal;
}

// The parts of `path` below `root`; false when `root` does not hold it.
bool PartsBelow(const std::string& root, const std::string& path,
                std::vector<std::string>* parts) {
  parts->clear();
  std::string rest;
  if (root == "/") {
    rest = path.substr(1);
  } else if (path == root) {
    return true;
  } else if (path.compare(0, root.size(), root) == 0 &&
             path.size() > root.size() && path[root.size()] == '/') {
    rest = path.substr(root.size() + 1);
  } else {
    return false;
  }
  size_t start = 0;
  while (start < rest.size()) {
    size_t slash = rest.find('/', start);
    if (slash == std::string::npos) slash = rest.size();
    if (slash > start) parts->push_back(rest.substr(start, slash - start));
    start = slash + 1;
  }
  return true;
}

// Each "X:=folder" item of ZAV_DRIVES; an empty folder unmaps the letter.
void ApplyDriveVariable(const char* value) {
  std::string text = value;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    start = end + 1;
    size_t equals = item.find('=');
    if (equals == std::string::npos) continue;
    if (equals != 2 || item[1] != ':') continue;
    char c = item[0];
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c < 'A' || c > 'Z') continue;
    std::string folder = item.substr(equals + 1);
    table.drives[c - 'A'] = Drive{folder.empty() ? "" : RootFolder(folder), {}};
  }
}

void SetUp() {
  table = DriveTable();
  table.ready = true;
  if (std::string home = HomeFolder(); !home.empty())
    table.drives[2].root = RootFolder(home);
  table.drives[3].root = "/";
  if (const char* drives = std::getenv("ZAV_DRIVES"))
    ApplyDriveVariable(drives);

  std::vector<std::string> parts;
  int holding = DriveHolding(RootFolder(WorkingDirectory()), &parts);
  if (holding >= 0) {
    table.current = holding;
    table.drives[holding].cwd = parts;
    return;
  }
  for (int i : {2, 3})
    if (!table.drives[i].root.empty()) return void(table.current = i);
  for (int i = 0; i < kDriveLetters; ++i)
    if (!table.drives[i].root.empty()) return void(table.current = i);
}

DriveTable& Table() {
  if (!table.ready) SetUp();
  return table;
}

}  // namespace

Drive& DriveAt(int index) { return Table().drives[index]; }

int CurrentDriveIndex() { return Table().current; }

void SelectDrive(int index) {
  Table().current = index;
  FollowCurrentDirectory();
}

int CheckDrive(int index, struct stat* root) {
  if (index < 0 || index >= kDriveLetters) return -kInvalidDrive;
  Drive& drive = DriveAt(index);
  if (drive.root.empty()) return -kInvalidDrive;
  struct stat st;
  if (stat(drive.root.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
      (SameAccess(drive.readable, st) ||
       access(drive.root.c_str(), R_OK | X_OK) == 0)) {
    drive.readable = ReadableRoot{true, st.st_dev, st.st_ino, st.st_mode,
                                  st.st_uid, st.st_gid, st.st_ctim};
    if (root != nullptr) *root = st;
    return 0;
  }
  drive.readable = ReadableRoot();
  if (critical_error_handler != nullptr) critical_error_handler();
  return -kDriveNotReady;
}

int CheckDriveOnce(int index, struct stat* root, bool* earlier) {
  *earlier = false;
  bool batch = InBatch();
  if (batch && index >= 0 && index < kDriveLetters &&
      DriveAt(index).batch_seen) {
    *root = DriveAt(index).batch_root;
    *earlier = true;
    return 0;
  }
  int ready = CheckDrive(index, root);
  if (ready == 0 && batch) {
    DriveAt(index).batch_seen = true;
    DriveAt(index).batch_root = *root;
  }
  return ready;
}

void ForgetBatchLooks() {
  for (Drive& drive : table.drives) drive.batch_seen = false;
}

std::string HostPathOf(const Drive& drive,
                       const std::vector<std::string>& parts) {
  std::string path = drive.root;
  for (const std::string& part : parts) path = JoinHostPath(path, part);
  return path;
}

void FollowCurrentDirectory() {
  const Drive& drive = DriveAt(CurrentDriveIndex());
  if (drive.root.empty()) return;
  if (chdir(HostPathOf(drive, drive.cwd).c_str()) != 0) {
    // Stays where it was: the drive is not ready or the folder went away.
  }
}

std::string NormalHostPath(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != '/') full = WorkingDirectory() + "/" + full;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < full.size()) {
    size_t slash = full.find('/', start);
    if (slash == std::string::npos) slash = full.size();
    std::string part = full.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  return normal.empty() ? "/" : normal;
}

int DriveHolding(const std::string& path, std::vector<std::string>* parts) {
  // C: when it holds the path, else the drive whose folder lies deepest, so
  // that the DOS path is the shortest.
  int best = -1;
  std::vector<std::string> candidate;
  for (int pass = 0; pass < 2 && best < 0; ++pass) {
    for (int i = 0; i < kDriveLetters; ++i) {
      if ((pass == 0) != (i == 2)) continue;
      const std::string& root = Table().drives[i].root;
      if (root.empty() || !PartsBelow(root, path, &candidate)) continue;
      if (best < 0 || candidate.size() < parts->size()) {
        best = i;
        *parts = candidate;
      }
    }
  }
  return best;
}

}  // namespace dos::host

namespace dos {

int MapDrive(char letter, const std::string& host_folder) {
  if (letter >= 'a' && letter <= 'z') letter = letter - 'a' + 'A';
  if (letter < 'A' || letter > 'Z') return -kInvalidDrive;
  host::DriveAt(letter - 'A') =
      host::Drive{host_folder.empty() ? "" : host::RootFolder(host_folder), {}};
  return 0;
}

void ResetDrives() { host::SetUp(); }

void SetCriticalErrorHandler(void (*handler)()) {
  host::critical_error_handler = handler;
}

}  // namespace dos
