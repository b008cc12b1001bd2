// The screen of the member commands' output, LHA's and their own: the
// Short header of the archive scheme, the console from a row below it,
// scrolling below the header rows, until the any-key pop-up is answered.
// The caller redraws afterwards.
#pragma once

#include <string>
#include <vector>

namespace zav {

// The Short header, shown at once, and the console ready at `row`
// (column 0) with the scroll region below the header rows.
void BeginMemberOutput(int row);

// The any-key pop-up, then the scroll region as it was.
void EndMemberOutput();

// A report of the command's own: the lines from row 3 on. Lines of
// Shift-JIS text without control bytes (member paths as the list shows
// them).
void ShowMemberReport(const std::vector<std::string>& lines);

}  // namespace zav
