/*
 * Keeps one folder path and up to four file paths in fixed static buffers, where a signal handler
 * can reach them without allocating. Ordinary code fills a record while its flag is down and
 * publishes the flag last; the handler acts only on flagged records. It deletes files before the
 * folder, because rmdir needs an empty one.
 */
#include "platform/msdos/folder_at_signal.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/signal_note.h"

namespace dos::host {
namespace {

// Written outside the handlers only, as signal_note.h says.
struct Noted {
  volatile sig_atomic_t noted = 0;
  char path[PATH_MAX] = {};
};
Noted note;

struct NotedFile {
  volatile sig_atomic_t noted = 0;
  dev_t device = 0;
  ino_t inode = 0;
  char path[PATH_MAX] = {};
};
// The response file and the comment list are the most a run holds at once.
constexpr int kMostFiles = 4;
NotedFile files[kMostFiles];

bool Same(const NotedFile& file, std::string_view path) {
  return file.noted && path == file.path;
}

}  // namespace

void NoteFolderForSignal(std::string_view host_path) {
  // Withdrawn before the copy, so a signal arriving midway finds no folder instead of a
  // half-written path.
  WithdrawNote(note.noted);
  if (CopyIntoNote(note.path, host_path)) PublishNote(note.noted);
}

bool NoteFileForSignal(std::string_view host_path, dev_t device,
                       ino_t inode) {
  // Frees the slot of an earlier note first, so noting the same path again works even with all
  // four taken.
  ForgetFileForSignal(host_path);
  for (NotedFile& file : files) {
    if (file.noted) continue;
    if (!CopyIntoNote(file.path, host_path)) return false;
    file.device = device;
    file.inode = inode;
    PublishNote(file.noted);
    return true;
  }
  return false;
}

void ForgetFileForSignal(std::string_view host_path) {
  for (NotedFile& file : files)
    if (Same(file, host_path)) file.noted = 0;
  // Keeps the compiler from moving later memory accesses ahead of the cleared flags, as a handler
  // on this thread would see them.
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void RemoveFolderOnSignal() {
  // The interrupted code may be about to read errno, which the calls below can overwrite.
  int saved_errno = errno;
  for (NotedFile& file : files) {
    if (!file.noted) continue;
    file.noted = 0;
    struct stat st;
    // lstat does not follow a symbolic link now under that name, so S_ISREG rejects it.
    if (lstat(file.path, &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_dev == file.device && st.st_ino == file.inode)
      unlink(file.path);
  }
  if (note.noted) {
    note.noted = 0;
    rmdir(note.path);  // refused while anything is left in it
  }
  errno = saved_errno;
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

int DeleteAtEndingSignal(const char* path) {
  std::string host_path;
  if (int result = HostPath(path, &host_path); result != 0) return result;
  struct stat st;
  if (lstat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return -kFileNotFound;
  // A path too long for the buffer gives this same error as four taken slots.
  return host::NoteFileForSignal(host_path, st.st_dev, st.st_ino)
             ? 0
             : -kTooManyOpenFiles;
}

void KeepAtEndingSignal(const char* path) {
  std::string host_path;
  if (HostPath(path, &host_path) == 0) host::ForgetFileForSignal(host_path);
}

}  // namespace dos
