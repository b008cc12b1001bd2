#include "console/input_method.h"

#include "startup/settings_block.h"

namespace zav {

// On MS-DOS this reaches the resident front end (the MS$KANJI device and
// the products found through interrupt vectors 6Fh and 70h). On this
// machine text arrives already converted from the host's own input method,
// and no front end is resident that could be switched off, so after
// honouring FEP_CTRL there is nothing left to do.
void InputMethodOff() {
  if (Settings.FEP_CTRL == 1) return;
}

}  // namespace zav
