#include "platform/msdos/mode_for_a_while.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace dos::host {
namespace {

// Written outside the handlers only: the fields first, `noted` last, with
// fences that keep the compiler from moving the stores across it (the
// handler runs on this thread, between two of its instructions).
struct Noted {
  volatile sig_atomic_t noted = 0;
  char path[PATH_MAX] = {};
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;
};
Noted note;

// "/proc/self/fd/N" for a descriptor, without the library's formatting
// (not safe in a handler).
void DescriptorPath(int fd, char out[32]) {
  static constexpr char kPrefix[] = "/proc/self/fd/";
  std::memcpy(out, kPrefix, sizeof kPrefix - 1);
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + fd % 10);
    fd /= 10;
  } while (fd > 0);
  char* p = out + sizeof kPrefix - 1;
  while (count > 0) *p++ = digits[--count];
  *p = '\0';
}

}  // namespace

void NoteModeForAWhile(std::string_view path, dev_t device, ino_t inode,
                       mode_t mode_before) {
  note.noted = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.empty() || path[0] != '/' || path.size() >= sizeof note.path)
    return;
  std::memcpy(note.path, path.data(), path.size());
  note.path[path.size()] = '\0';
  note.device = device;
  note.inode = inode;
  note.mode = mode_before;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  note.noted = 1;
}

void ForgetModeForAWhile(std::string_view path, dev_t device, ino_t inode) {
  if (note.noted && ((note.device == device && note.inode == inode) ||
                     path == std::string_view(note.path)))
    note.noted = 0;
}

void PutBackModeOnSignal() {
  if (!note.noted) return;
  note.noted = 0;
  int saved_errno = errno;
  // The entry itself (O_PATH opens anything, reads nothing), and the mode
  // set on what the descriptor holds, through its /proc name.
  int fd = open(note.path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == note.device &&
      st.st_ino == note.inode) {
    char self[32];
    DescriptorPath(fd, self);
    chmod(self, note.mode);
  }
  if (fd >= 0) close(fd);
  errno = saved_errno;
}

}  // namespace dos::host
