// The pop-up that waits for any key after a command's output.
#pragma once

namespace zav {

// Rings MS-DOS's bell, shows "《 好きなキーを押してネ 》" in a frame two rows
// below DialogTopRow, waits for one key (consumed) and closes the frame.
void WaitAnyKeyPopup();

}  // namespace zav
