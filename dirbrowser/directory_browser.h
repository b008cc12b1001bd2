// The directory browser, the program's home screen. The path it lists
// (CurrentPath) and the rest of the list's shared state are in
// dirbrowser/file_list.h.
#pragma once

#include <cstdint>

#include "dirbrowser/file_list.h"

namespace zav {

// Number of '*' and '?' in the path specification the browser was entered
// with; 0 when it named a single entry.
extern uint8_t PathIsPattern;

// Lists `path` (returning = 0) or re-enters with CurrentPath after the
// archive browser (returning = 1) and runs until the user opens an archive
// (BrowserOutcome 0, CurrentPath naming it, its bare name in CursorName and
// its size in MarkedBytes, the listed directory current), quits (1) or a
// failure (2: the drive is not ready, or the start path names nothing).
void RunDirectoryBrowser(const char* path, int returning);

}  // namespace zav
