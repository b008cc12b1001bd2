// The archive browser: the screen of the open archive's members.
#pragma once

namespace zav {

// Runs the archive browser on the list ReadArchive built. Returns 0 to end
// the run, non-zero to go back to the directory browser.
int RunArchiveBrowser();

}  // namespace zav
