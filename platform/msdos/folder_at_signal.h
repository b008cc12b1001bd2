// A folder of the program's own run (its work folder), and what a signal
// that ends the program does about it: it removes the folder when it is
// empty, as the program's own end does, so that runs ended by a closed
// terminal or a kill do not leave an empty folder each behind them
// (platform/ only). The signal handlers of the terminal (platform/pc98)
// call RemoveFolderOnSignal, which uses only calls safe in a handler.
#pragma once

#include <string_view>

namespace dos::host {

// Notes the folder (an absolute host path; a longer one than fits is not
// noted, "" forgets), replacing any noted before.
void NoteFolderForSignal(std::string_view host_path);
// From a signal handler: removes the noted folder if it is empty, once.
void RemoveFolderOnSignal();

}  // namespace dos::host
