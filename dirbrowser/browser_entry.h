// Entering the directory browser: the start path listed, or opened as the
// archive it names, and the listing again after the archive browser.
#pragma once

namespace zav {

// The start path, upper-cased, as CurrentPath: listed with its pattern
// (CurrentPattern), the cursor placed and the screen drawn, also when a
// pattern matches nothing (the empty-list line). A path that finds nothing
// is tried once more with ".LZH"; one that names a single directory lists
// that directory. False when the browser ends here: BrowserOutcome 0 for a
// path that names one file (the archive to open, OpenAsArchive), 2 with
// message 3 for a drive that is not ready, 25 for a path deeper than
// CurrentPath holds, 2 for a name that finds nothing or a file that cannot
// be handed over.
bool ListStartPath(const char* path);

// Back from the archive browser: the directory that holds the archive,
// listed with CurrentPattern, the cursor on the archive (CursorName).
// False, with message 2 and BrowserOutcome 2, when the start path named
// the archive itself (PathIsPattern 0): there is no listing to go back to.
bool ListAgainAfterArchive();

}  // namespace zav
