// The commands that run another program for the user: a typed command
// line, the pager, the editor, and the command for a file's extension.
// Each answers true when a program ran: the header is then redrawn in
// full and the caller redraws the rest of its screen.
#pragma once

namespace zav {

// "[ 実行ｺﾏﾝﾄﾞ ]" (60 bytes; ESC or an empty line does nothing); the line
// goes to the command processor as typed, with a pause afterwards.
bool RunTypedCommandLine(int scheme);

// The pager or the editor (HostPager, HostEditor), a space and the file's
// name; no pause unless neither the command nor a stand-in exists.
bool ViewFile(const char* name, int scheme);
bool EditFile(const char* name, int scheme);

// The command of the name's extension (LookupAssociation, with its menu
// and editing prompt while SHIFT is held), with a pause when the
// association says so; nothing when it is cancelled.
bool OpenByExtension(const char* name, int scheme);

}  // namespace zav
