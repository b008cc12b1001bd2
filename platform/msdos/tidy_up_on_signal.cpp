#include "platform/msdos/folder_at_signal.h"
#include "platform/msdos/mode_for_a_while.h"
#include "platform/msdos/signal_note.h"
#include "platform/msdos/temporary_at_signal.h"

namespace dos::host {

void TidyUpOnEndingSignal() {
  PutBackModeOnSignal();       // a file read-only for a while
  RemoveTemporariesOnSignal();  // a hidden part of a file being written
  RemoveFolderOnSignal();       // the run's work files, its folder if empty
}

}  // namespace dos::host
