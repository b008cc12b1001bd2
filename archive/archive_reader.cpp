// Placeholder until the archive reader lands: nothing opens as an archive.
#include "archive/archive_reader.h"

#include "startup/main_loop.h"

namespace zav {

int ReadArchive() { return 1; }

int RunArchiveBrowser() {
  BrowserOutcome = 2;
  return 0;
}

}  // namespace zav
