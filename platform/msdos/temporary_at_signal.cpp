#include "platform/msdos/temporary_at_signal.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/msdos/signal_note.h"

namespace dos::host {
namespace {

// Written outside the handlers only, as signal_note.h says.
struct Noted {
  volatile sig_atomic_t noted = 0;
  int folder_fd = -1;
  char name[NAME_MAX + 1] = {};
};
// One file is written at a time by each of the programs; a few spare.
constexpr int kMostNoted = 4;
Noted notes[kMostNoted];

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

void OnEndingSignal(int sig) {
  TidyUpOnEndingSignal();
  signal(sig, SIG_DFL);
  raise(sig);  // ends the program as the signal would have
}

// For programs that leave the ending signals at their default action:
// those (and only those) get the handler above.
void InstallHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : kEndingSignals) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL ||
        (now.sa_flags & SA_SIGINFO))
      continue;
    struct sigaction handler {};
    handler.sa_handler = OnEndingSignal;
    sigemptyset(&handler.sa_mask);
    for (int other : kEndingSignals) sigaddset(&handler.sa_mask, other);
    sigaction(sig, &handler, nullptr);
  }
}

}  // namespace

void NoteTemporaryForSignal(int folder_fd, std::string_view name) {
  if (folder_fd < 0 || name.empty() || name.size() > NAME_MAX) return;
  InstallHandlersOnce();
  for (Noted& note : notes) {
    if (note.noted) continue;
    note.folder_fd = folder_fd;
    CopyIntoNote(note.name, name);
    PublishNote(note.noted);
    return;
  }
}

void ForgetTemporaryForSignal(int folder_fd, std::string_view name) {
  for (Noted& note : notes)
    if (note.noted && note.folder_fd == folder_fd && name == note.name)
      note.noted = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void RemoveTemporariesOnSignal() {
  int saved_errno = errno;
  for (Noted& note : notes) {
    if (!note.noted) continue;
    note.noted = 0;
    unlinkat(note.folder_fd, note.name, 0);
  }
  errno = saved_errno;
}

}  // namespace dos::host
