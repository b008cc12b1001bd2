#include "console/screen_resize.h"

#include "console/frame.h"
#include "console/screen_control.h"
#include "platform/pc98/display.h"

namespace zav {
namespace {

ScreenRedraw view_in_front = nullptr;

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
  if (view_in_front) view_in_front();
  return true;
}

}  // namespace zav
