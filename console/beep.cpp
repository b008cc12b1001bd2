#include "console/beep.h"

#include "platform/pc98/display.h"

namespace zav {

void Beep() { pc98::Beep(); }

}  // namespace zav
