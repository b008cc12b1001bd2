// The work files of the commands that hand files to LHA: the response file
// "ZAV_WORK.$$$" (the names of files or members, one a line), the comment
// list "_FILES_A.ZAV" that travels with packed files, and the copies of
// members opened from an archive.
//
// They are made in a folder of the run's own inside the work directory:
// WorkDir + "ZAVnnnnn\", the lowest number whose folder does not exist yet,
// made fresh the first time a command needs it (never one that is there
// already, which another run may be using or someone else may have made),
// so two runs of the same user at once, in two terminals or one nested in
// the other, never meet in each other's files. The folder goes at the end
// of the run unless something is left in it (an edited member, whose path
// the user is told). The list file "LZH_TREE.ZAV" is no work file of a
// command: it stays in WorkDir itself, where the user looks for it.
#pragma once

#include <string>
#include <string_view>

namespace zav {

inline constexpr const char* kResponseFileName = "ZAV_WORK.$$$";

// The run's folder (a DOS path ending in a backslash), made on the first
// call; "" when it cannot be made: the work directory is missing, full,
// not writable, or there is none.
const std::string& RunWorkDir();

// RunWorkDir() followed by `name`; "" when there is no folder.
std::string WorkFilePath(std::string_view name);

// Writes `text` as the work file `name` (created, or truncated when it is
// there, with normal attributes). True when every byte was written; a file
// that could not be written whole is deleted.
bool WriteWorkFile(std::string_view name, std::string_view text);

// A work file that another program (LHA) has just made for the run, which
// the run deletes itself when done with it: an ending signal deletes it
// meanwhile, as it deletes the files WriteWorkFile writes. (Members opened
// from an archive are not such files: an edited one is the user's.)
void NoteWorkFile(std::string_view name);

// Deletes the work file `name`; a missing one is ignored.
void DeleteWorkFile(std::string_view name);

// At the end of the run: the folder is removed when nothing is left in it
// (a signal that ends the run deletes the work files written and noted
// here, then removes it so too).
void LeaveRunWorkDir();

// Forgets the folder (tests: the next call makes another, as another run
// would).
void ResetWorkFilesState();

}  // namespace zav
