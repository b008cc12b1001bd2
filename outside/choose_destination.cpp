#include "outside/choose_destination.h"

#include "archive/archive_list.h"
#include "dialogs/header.h"
#include "dialogs/key_guide.h"
#include "dirbrowser/file_list.h"
#include "outside/drive_selector.h"
#include "tree/tree_screen.h"

namespace zav {
namespace {

constexpr int kDirectoryGuide = 1;
constexpr int kArchiveGuide = 3;

}  // namespace

int ChooseDestination(int scheme) {
  char letter = ChooseDrive(CurrentPath[0]);
  if (letter == 0) return 1;
  const uint8_t label_colour = HeaderLabelColour(scheme);
  DrawStatusRow(0, 0, 0, label_colour);
  int chosen = TreeScreen(Choose, letter, label_colour);
  // The tree showed labels of its own: the caller's come back for what it
  // does next (a copy's or LHA's output, the any-key pop-up after it).
  ShowKeyGuide(scheme == kArchiveScheme ? kArchiveGuide : kDirectoryGuide);
  if (chosen == 0) return 0;
  DrawTitleHeader(Full, scheme);
  uint64_t packed = scheme == kArchiveScheme ? MarkedPackedBytes : 0;
  DrawStatusRow(MarkedCount, MarkedBytes, packed, label_colour);
  return 1;
}

}  // namespace zav
