// The short buzzer click that answers a key that cannot be used. MS-DOS's
// bell (07h through DosWrite) is the louder, separate signal.
#pragma once

namespace zav {

void Beep();

}  // namespace zav
