// The response file "ZAV_WORK.$$$": the files or members a command hands to
// LHA, one a line, each line ended by CR LF, with no header and no end
// mark. It is written in the run's work folder (outside/work_files.h) just
// before LHA runs, named to LHA as "@" and its path, and deleted when LHA
// has ended, whatever happened.
#pragma once

#include <string>
#include <string_view>

namespace zav {

// Appends `text` and CR LF to the lines.
void AddResponseLine(std::string* lines, std::string_view text);

// Writes the lines as the response file (created, or truncated). True when
// every byte was written; a file that could not be written whole is
// deleted.
bool WriteResponseFile(std::string_view lines);

// "@" followed by the response file's path: LHA's argument.
std::string ResponseFileArgument();

// Deletes the response file; a missing one is ignored.
void DeleteResponseFile();

}  // namespace zav
