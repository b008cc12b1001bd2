// RETURN, V and E of the archive browser: the member under the cursor is
// extracted into the run's work folder (outside/work_files.h) and opened
// there with a command: the pager (V), the editor (E), or the command its
// extension is associated with (RETURN; an LZH member opens in a nested
// zav through the association "zav -n").
//
//   LHA e -px0m1a1 archive WORK\ member
//
// The work file is the work folder plus the member's plain file name
// (member_names.h), so no member name can make the command rename, write
// or delete anything outside the work folder. A file of that name already
// there is moved out of the way for the while, to the name with the part
// after its last "." replaced by three digits (000 to 255, the first that
// is free; "." and the digits appended to a name without a dot), and put
// back afterwards; with all 256 taken the member is not opened. When the
// command changed the file (its date, time or size differ afterwards) it
// stays in the work folder for the user to pack again, and the screen says
// where; an unchanged file is deleted.
#pragma once

namespace zav {

// Each answers whether the screen was left to a child or a report, so that
// the browser redraws its header and page, or false when nothing was done
// (a cancelled association menu).
bool ViewMember();
bool EditMember();
bool OpenMemberByExtension();

// Opens the cursor member with the command line in InputBuffer (built with
// PutCommandLine for the work file), the pause flag handed to
// RunCommandLine. Always answers 0; a member that cannot be extracted gives
// message 4 and the any-key pop-up.
int OpenMember(int pause);

}  // namespace zav
