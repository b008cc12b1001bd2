// A file's mode changed for a while only (the source of a copy made
// read-only while it is read), and what a signal that ends the program
// does about it: it gives the file the mode back before the program goes,
// so that no kill between the change and its undoing leaves the user's
// file read-only for good (platform/ only).
//
// One change at a time is noted: a host path, the device and inode the
// change was made to, and the mode to give back. The signal handlers of
// the terminal (platform/pc98) call PutBackModeOnSignal through
// TidyUpOnEndingSignal (signal_note.h); it opens the
// path without following a link at its end, gives the mode back only when
// it reaches that very device and inode (a name swapped meanwhile for
// another file or a link is left alone), and uses only calls that are
// safe in a signal handler.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace dos::host {

// Notes the change just made to the entry at `path` (absolute; a longer
// one than fits is not noted), replacing any noted before.
void NoteModeForAWhile(std::string_view path, dev_t device, ino_t inode,
                       mode_t mode_before);
// Forgets the note when it is for that device and inode, or for that
// path (absolute; "" for none): the program has given the entry its mode
// back itself, or found another file under its name.
void ForgetModeForAWhile(std::string_view path, dev_t device, ino_t inode);
// From a signal handler: gives the noted entry its mode back, once.
void PutBackModeOnSignal();

}  // namespace dos::host
