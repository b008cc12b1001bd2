// The tree screen's file listing while it waits for a key: the files that
// match the pattern in InputBuffer (ordinary and read-only ones), two
// columns (51 and 65) from row 6, at most (ScreenLastRow - 7) * 2 names.
// The listing returns as soon as a key is waiting and goes on with the next
// name on the next call, unless the tree screen has started it anew.
#pragma once

#include <cstdint>

namespace zav {

// 0: start anew; 1 to n: names shown so far; FFh: finished or stopped.
extern uint8_t IdleListState;

// Discards type-ahead, then lists names until a key waits or the listing
// ends; the caller reads the key with ReadKey.
void IdleFileList();

}  // namespace zav
