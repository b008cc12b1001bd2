// Opening an archive and browsing its members.
#pragma once

namespace zav {

// Reads the archive named by CursorName into the archive list. Returns
// non-zero when it cannot be opened or read; may set BrowserOutcome to 2
// for a fatal problem.
int ReadArchive();

// Runs the archive browser on the list ReadArchive built. Returns 0 to end
// the run, non-zero to go back to the directory browser.
int RunArchiveBrowser();

}  // namespace zav
