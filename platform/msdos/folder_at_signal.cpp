#include "platform/msdos/folder_at_signal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "platform/msdos/drives.h"

namespace dos::host {
namespace {

// Written outside the handlers only: the path first, `noted` last, with a
// fence that keeps the compiler from moving the stores across it.
struct Noted {
  volatile sig_atomic_t noted = 0;
  char path[PATH_MAX] = {};
};
Noted note;

}  // namespace

void NoteFolderForSignal(std::string_view host_path) {
  note.noted = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (host_path.empty() || host_path.size() >= sizeof note.path) return;
  std::memcpy(note.path, host_path.data(), host_path.size());
  note.path[host_path.size()] = '\0';
  std::atomic_signal_fence(std::memory_order_seq_cst);
  note.noted = 1;
}

void RemoveFolderOnSignal() {
  if (!note.noted) return;
  note.noted = 0;
  rmdir(note.path);  // refused while anything is left in it
}

}  // namespace dos::host

namespace dos {

int RemoveFolderAtEndingSignal(const char* path) {
  if (path == nullptr || *path == '\0') {
    host::NoteFolderForSignal("");
    return 0;
  }
  std::string host_path;
  if (int result = HostPath(path, &host_path); result != 0) return result;
  host::NoteFolderForSignal(host_path);
  return 0;
}

}  // namespace dos
