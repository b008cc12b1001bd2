#include "platform/msdos/drive_map.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/folder_entry.h"

namespace dos::host {
namespace {

int open_batches = 0;

}  // namespace

bool InBatch() { return open_batches > 0; }

}  // namespace dos::host

namespace dos {

void BeginBatch() { ++host::open_batches; }

void EndBatch() {
  if (host::open_batches == 0 || --host::open_batches > 0) return;
  host::ForgetBatchLooks();
  host::CloseKeptFolder();
}

}  // namespace dos
