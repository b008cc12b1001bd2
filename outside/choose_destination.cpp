#include "outside/choose_destination.h"

#include "archive/archive_list.h"
#include "dialogs/header.h"
#include "dirbrowser/file_list.h"
#include "outside/drive_selector.h"
#include "tree/tree_screen.h"

namespace zav {

int ChooseDestination(int scheme) {
  char letter = ChooseDrive(CurrentPath[0]);
  if (letter == 0) return 1;
  const uint8_t label_colour = HeaderLabelColour(scheme);
  DrawStatusRow(0, 0, 0, label_colour);
  if (TreeScreen(Choose, letter, label_colour) == 0) return 0;
  DrawTitleHeader(Full, scheme);
  uint64_t packed = scheme == kArchiveScheme ? MarkedPackedBytes : 0;
  DrawStatusRow(MarkedCount, MarkedBytes, packed, label_colour);
  return 1;
}

}  // namespace zav
