// Placeholder until the directory browser lands: it quits at once.
#include "dirbrowser/directory_browser.h"

#include "startup/main_loop.h"

namespace zav {

char CurrentPath[kCurrentPathSize];

void RunDirectoryBrowser(const char*, int) { BrowserOutcome = 1; }

}  // namespace zav
