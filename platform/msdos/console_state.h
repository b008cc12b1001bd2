// MS-DOS's console work area as a back end starts it (platform/ only).
#pragma once

namespace dos {

// The state at boot on a display of `rows` rows: cursor at the top left,
// scroll region over the whole screen but the key line, key line shown,
// the cursor and editing keys with MS-DOS's own definitions.
void ResetConsoleState(int rows);

}  // namespace dos
