// What a signal handler reads of the program's notes (a file to give its
// mode back, a hidden part or work file to delete): the handler runs on
// the program's thread between two of its instructions, so a note's
// fields are written while its flag is 0, and fences keep the compiler
// from moving the stores across the flag (platform/ only).
#pragma once

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace dos::host {

// Takes the note away before its fields change.
inline void WithdrawNote(volatile sig_atomic_t& noted) {
  noted = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Shows the note once its fields are written.
inline void PublishNote(volatile sig_atomic_t& noted) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  noted = 1;
}

// Copies `text` into the note's fixed buffer with its NUL; false (nothing
// copied) when it is empty or does not fit.
template <size_t N>
bool CopyIntoNote(char (&to)[N], std::string_view text) {
  if (text.empty() || text.size() >= N) return false;
  std::memcpy(to, text.data(), text.size());
  to[text.size()] = '\0';
  return true;
}

// From a handler of a signal that ends the program: gives back what the
// notes say (a file's mode first, then the hidden parts and the run's
// work files and folder are deleted); only calls safe in a handler.
void TidyUpOnEndingSignal();

}  // namespace dos::host
