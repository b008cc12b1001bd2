// The pager and the editor as this host can run them.
//
// PagerCommand and EditorCommand come from the environment ("PAGER",
// "EDITOR") or the settings, whose shipped values are MS-DOS's: "type",
// whose output would vanish under the redrawn browser, and "vz", an MS-DOS
// editor. So when the command's program is the DOS internal TYPE (pager
// only) or names no program this host has, the first of the usual
// programs that exists takes its place: less, then more for viewing;
// editor (the system's default editor), then vi for editing. A command
// whose first word is not a plain program name (shell syntax such as
// "LESS=-R less") is run as it stands. When none of them exists the
// command runs as written, with a pause, so what it shows stays readable
// (an empty command as TYPE: the file is shown, never run).
#pragma once

#include <string>

namespace zav {

struct ViewerCommand {
  std::string text;  // the command, without the file's name
  int pause = 0;     // wait for a key afterwards
};

ViewerCommand HostPager();
ViewerCommand HostEditor();

}  // namespace zav
