// "ZAVHIST.DAT" beside the program file: the history list between runs.
//
// Plain text, one entry a line, newest first, lines ended by CR LF when
// written here. On reading, CR, LF and 1Ah all end a line, empty lines are
// skipped and only the first 1024 bytes count. Missing or unwritable files
// are not reported.
#pragma once

#include <string>

namespace zav {

// The program path with everything after its last backslash replaced by
// "ZAVHIST.DAT" ("ZAVHIST.DAT" alone for a path without a backslash).
std::string HistoryPath(const char* program_path);

// Empties HistoryList and fills it from the file, first line newest.
void HistoryLoad(const char* program_path);

// Writes the list to the file, newest first, replacing the old file only
// once the new one is complete (a full disk keeps the old one).
void HistorySave(const char* program_path);

}  // namespace zav
