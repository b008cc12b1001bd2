// Values derived at start from the settings and the environment, read by
// the browsers and the runners for the rest of the run.
//
// WorkDirSpec is "@" followed by the work directory (from "ZAV", else
// "TMP", else the user's private folder the machine provides) ending in a
// backslash (an empty directory, the current one, when none can be had);
// WorkDir is the same text without the "@" (it points into WorkDirSpec). Work
// files and LHA response files are named by appending to them; kWorkDirRoom
// bytes stay free behind for that.
#pragma once

#include <cstddef>

namespace zav {

inline constexpr size_t kCommandSize = 128;
extern char PagerCommand[kCommandSize];   // "PAGER", else the PAGER setting
extern char EditorCommand[kCommandSize];  // "EDITOR", else EDITOR

inline constexpr size_t kWorkDirSpecSize = 128;
inline constexpr size_t kWorkDirRoom = 16;  // a file name and its NUL
extern char WorkDirSpec[kWorkDirSpecSize];
extern char* const WorkDir;
extern size_t WorkDirSpecLength;  // bytes of WorkDirSpec, "@" included

// "-xr2a1h2z2" and "-a1h2z2", each with the digit after "h" set to H_LEV.
extern char LhaSwitchesAll[11];
extern char LhaSwitchesMarked[8];

// Derives all of the above and sets "TZ" to JST-9 when it is not set and
// the host names no zone of its own.
void DeriveEnvironment();

// Sets WorkDirSpec for a work directory value ("" or nullptr: none).
void SetWorkDir(const char* value);

}  // namespace zav
