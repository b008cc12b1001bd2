#include "platform/msdos/mode_for_a_while.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/msdos/signal_note.h"

namespace dos::host {
namespace {

// Written outside the handlers only, as signal_note.h says.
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
  WithdrawNote(note.noted);
  if (!path.starts_with('/') || !CopyIntoNote(note.path, path)) return;
  note.device = device;
  note.inode = inode;
  note.mode = mode_before;
  PublishNote(note.noted);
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
