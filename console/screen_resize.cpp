#include "console/screen_resize.h"

#include "console/frame.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "platform/pc98/display.h"

namespace zav {
namespace {

ScreenRedraw view_in_front = nullptr;

// The rows below the content (the key-label row and any under it) keep
// what the old layout drew there, content rows of a taller screen, which
// the labels (columns 4 to 76) would not cover whole.
void ClearBelowContent() {
  TextCursorPlace saved = TextCursor;
  for (int row = ScreenLastRow + 1; row < pc98::DisplayRows(); ++row) {
    MoveTextCursor(0, row);
    ClearScreen(kClearToRowEnd);
  }
  TextCursor = saved;
}

}  // namespace

ScreenRedrawScope::ScreenRedrawScope(ScreenRedraw redraw)
    : previous_(view_in_front) {
  view_in_front = redraw;
}

ScreenRedrawScope::~ScreenRedrawScope() { view_in_front = previous_; }

bool TakeScreenResize() {
  if (pc98::ResizedDisplayRows() == 0 || FrameOpen()) return false;
  pc98::TakeDisplayRows();
  ConsoleResize();
  ClearBelowContent();
  if (view_in_front) view_in_front();
  return true;
}

}  // namespace zav
