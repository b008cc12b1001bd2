// The directory browser, the program's home screen, and the shared path
// it lists.
#pragma once

namespace zav {

// The listed path specification: drive, colon, backslash, the directories
// each followed by a backslash, then the file pattern (or the name of the
// archive handed to the main loop). NUL-terminated.
inline constexpr int kCurrentPathSize = 80;
extern char CurrentPath[kCurrentPathSize];

// Lists `path` (returning = 0) or re-enters with CurrentPath after the
// archive browser (returning = 1) and runs until the user opens an archive
// (BrowserOutcome 0, CurrentPath naming it), quits (1) or a failure (2).
void RunDirectoryBrowser(const char* path, int returning);

}  // namespace zav
