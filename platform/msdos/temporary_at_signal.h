// The hidden files a replacement or a new file is written under where the
// host has no files of no name (".NAME.zav-XXXXXX" beside the target), and
// what a signal that ends the program does about them: it deletes them, so
// that a closed terminal or a kill in the middle of a large member, copy or
// archive leaves no partial file behind on such a file system, as the file
// of no name leaves none elsewhere (platform/ only; SIGKILL aside, which no
// program sees).
//
// A program with ending-signal handlers of its own (the terminal's, in
// platform/pc98) calls TidyUpOnEndingSignal (signal_note.h) from them; in
// one without (lha), the first note installs handlers for the ending
// signals still at their default action, which delete the files and then
// end the program by the signal as before.
#pragma once

#include <string_view>

namespace dos::host {

// Notes the hidden file `name` in the folder open as `folder_fd` (which
// stays open while the note stands); a few at a time, a name that does not
// fit or a note beyond them is not taken.
void NoteTemporaryForSignal(int folder_fd, std::string_view name);
// Forgets that note (the file renamed into place or deleted).
void ForgetTemporaryForSignal(int folder_fd, std::string_view name);
// From a signal handler: deletes the noted files, once; only calls safe in
// a handler.
void RemoveTemporariesOnSignal();

}  // namespace dos::host
