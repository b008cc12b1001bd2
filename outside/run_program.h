// Running outside programs, in three ways: the command runner (a command
// line through the command processor, with the header reduced and the
// cursor and MS-DOS's key line shown), the LHA runner (the archiver
// started directly with an argument vector) and quiet command-processor
// calls (a prepared line, the screen left to the caller). All three wait
// for the child; nothing runs in the background. How children are found
// and how they get the terminal is the machine's (platform/msdos/process.h).
#pragma once

#include "dialogs/prompts.h"

namespace zav {

// The file the program itself put into the command line in InputBuffer
// (its name as the list holds it, or a DOS path), "" for a line the user
// typed. The command processor gets that word of the line as the file's
// host path, quoted, and the rest as it stands; the runner empties it.
extern char CommandLineFile[kInputBufferSize];

// InputBuffer = command, a space and the name (the name alone for an empty
// command), with CommandLineFile = the name. A line longer than InputBuffer
// holds is refused rather than cut: message 7 and the any-key pop-up, and
// false.
bool PutCommandLine(const char* command, const char* name);

// Runs the command line in InputBuffer through the command processor:
// the Short header of the scheme, the console cursor on row 3, MS-DOS's key
// line and the cursor shown while the child runs; message 7 and the any-key
// pop-up when the command processor cannot be started; otherwise, with
// `pause`, "《 好きなキーを押してネ 》" after the child's output and a key;
// then the listed directory current again (what the child changed does not
// carry over) and the Full header. The caller redraws the rest.
void RunCommandLine(int scheme, int pause);

// The LHA argument vector: the program name "LHA " (with its blank), the
// command letter, the switches, the archive, then up to two further
// arguments (a directory, "@" and a response file, a member path, " ");
// ended by the first empty (nullptr) slot.
inline constexpr int kLhaArgSlots = 7;
struct LhaArgs {
  const char* slot[kLhaArgSlots];
};

// Starts the archiver with the vector and waits: its exit status, or -1
// when it cannot be started (callers show message 7). The screen is the
// callers' to prepare: Short header, cursor at row 2 or 3, LimitScrollRegion.
int RunLha(const LhaArgs& args);

// Hands a line of the program's own (DOS words: "copy NAME A:\DEST",
// "LHA x -pcn2 ...", "... > NUL ") to the command processor; the caller
// prepares the screen. 0, or -1 for an empty line. With `status`, what the
// command reported: the program's exit status, or for COPY 0 when every
// file was copied and 1 when not (dos::RunDosCommand).
int RunQuietly(const char* line, int* status = nullptr);

}  // namespace zav
