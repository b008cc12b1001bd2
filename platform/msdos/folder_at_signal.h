// A folder of the program's own run (its work folder) and the work files
// it holds for a while, and what a signal that ends the program does about
// them: it deletes those very files and removes the folder when it is then
// empty, as the program's own end does, so that runs ended by a closed
// terminal or a kill leave neither the folder nor a work file (the
// response file of a command whose pop-up was up) behind them (platform/
// only). The signal handlers of the terminal (platform/pc98) call
// RemoveFolderOnSignal through TidyUpOnEndingSignal (signal_note.h); it
// uses only calls safe in a handler.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace dos::host {

// Notes the folder (an absolute host path; a longer one than fits is not
// noted, "" forgets), replacing any noted before.
void NoteFolderForSignal(std::string_view host_path);
// Notes the file (an absolute host path, the device and inode it was made
// as) for deletion by an ending signal; a few at a time (false when none is
// free, or the path does not fit). A note of the same path is replaced.
bool NoteFileForSignal(std::string_view host_path, dev_t device,
                       ino_t inode);
// Forgets the note of that path, if any.
void ForgetFileForSignal(std::string_view host_path);
// From a signal handler, once: deletes each noted file that is still that
// very device and inode (a name that holds another entry by then is left
// alone), then removes the noted folder if it is empty.
void RemoveFolderOnSignal();

}  // namespace dos::host
