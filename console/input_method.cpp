#include "console/input_method.h"

namespace zav {

// On MS-DOS this reaches the resident front end (the MS$KANJI device and
// the products found through interrupt vectors 6Fh and 70h) unless FEP_CTRL
// is 1. On this machine text arrives already converted from the host's own
// input method, and no front end is resident that could be switched off,
// so there is nothing to do whatever FEP_CTRL says.
void InputMethodOff() {}

}  // namespace zav
