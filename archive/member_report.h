// A report of the member commands' own, on the screen LHA's output uses:
// the Short header of the archive scheme, the lines from row 3 on,
// scrolling below the header rows, then the any-key pop-up. The caller
// redraws afterwards.
#pragma once

#include <string>
#include <vector>

namespace zav {

// Lines of Shift-JIS text without control bytes (member paths as the list
// shows them).
void ShowMemberReport(const std::vector<std::string>& lines);

}  // namespace zav
