#include "outside/work_files.h"

#include <cstdio>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "startup/environment.h"

namespace zav {
namespace {

constexpr int kMostRunFolders = 99999;  // "ZAV00001" to "ZAV99999"

std::string run_folder;  // "" until made

std::string RunFolderName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "ZAV%05d", number);
  return name;
}

}  // namespace

const std::string& RunWorkDir() {
  // Without a work directory the folder would land in whatever directory
  // is current: no folder then.
  if (!run_folder.empty() || WorkDir[0] == '\0') return run_folder;
  for (int number = 1; number <= kMostRunFolders; ++number) {
    std::string folder = std::string(WorkDir) + RunFolderName(number);
    int made = dos::MakeDirectory(folder.c_str());
    if (made == 0) {
      run_folder = folder + '\\';
      dos::RemoveFolderAtEndingSignal(folder.c_str());
      break;
    }
    if (made != -dos::kFileExists) break;  // missing, full, not writable
  }
  return run_folder;
}

std::string WorkFilePath(std::string_view name) {
  const std::string& folder = RunWorkDir();
  return folder.empty() ? std::string() : folder + std::string(name);
}

bool WriteWorkFile(std::string_view name, std::string_view text) {
  std::string path = WorkFilePath(name);
  if (path.empty()) return false;
  int handle = dos::Create(path.c_str(), 0);
  if (handle < 0) return false;
  dos::DeleteAtEndingSignal(path.c_str());
  long written = dos::Write(handle, text.data(), text.size());
  bool whole = written == static_cast<long>(text.size());
  if (dos::Close(handle) != 0) whole = false;
  if (!whole) {
    dos::KeepAtEndingSignal(path.c_str());
    dos::Delete(path.c_str());
  }
  return whole;
}

void NoteWorkFile(std::string_view name) {
  if (!run_folder.empty())
    dos::DeleteAtEndingSignal((run_folder + std::string(name)).c_str());
}

void DeleteWorkFile(std::string_view name) {
  if (run_folder.empty()) return;
  std::string path = run_folder + std::string(name);
  dos::KeepAtEndingSignal(path.c_str());
  // LHA gives an extracted member the read-only attribute it had.
  dos::SetAttributes(path.c_str(), 0);
  dos::Delete(path.c_str());
}

void LeaveRunWorkDir() {
  if (run_folder.empty()) return;
  std::string folder = run_folder.substr(0, run_folder.size() - 1);
  dos::RemoveFolderAtEndingSignal("");
  dos::RemoveDirectory(folder.c_str());  // refused while anything is left
  run_folder.clear();
}

void ResetWorkFilesState() { run_folder.clear(); }

}  // namespace zav
