#include "platform/pc98/terminal_handover.h"

#include "platform/pc98/backend.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"

namespace pc98 {

void GiveTerminalToChild() {
  Flush();
  CurrentBackend().GiveToChild();
}

void TakeTerminalBack() {
  CurrentBackend().TakeFromChild();
  DiscardTypeAhead();
  ForgetDisplay();
}

}  // namespace pc98
