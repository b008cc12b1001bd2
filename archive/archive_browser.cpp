#include "archive/archive_browser.h"

#include "archive/archive_list.h"

namespace zav {

int RunArchiveBrowser() {
  ReleaseArchiveBlock();
  return 1;
}

}  // namespace zav
