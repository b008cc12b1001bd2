#include "platform/pc98/display.h"

#include <cstdio>
#include <cstdlib>

#include "platform/pc98/backend.h"
#include "platform/pc98/text_vram.h"

namespace pc98 {

TextVram text_vram;

namespace {

std::unique_ptr<Backend> backend;
DisplayState state;
unsigned resizes = 0;

bool AnyCellWritten() {
  for (bool written : text_vram.written)
    if (written) return true;
  return false;
}

}  // namespace

void UseBackend(std::unique_ptr<Backend> next) {
  backend = std::move(next);
  state = DisplayState{};
}

Backend& CurrentBackend() {
  if (!backend) {
    std::fputs("no display back end in use\n", stderr);
    std::abort();
  }
  return *backend;
}

const DisplayState& CurrentDisplayState() { return state; }

int DisplayRows() { return CurrentBackend().Rows(); }

int ResizedDisplayRows() { return CurrentBackend().ResizedRows(); }

void TakeDisplayRows() {
  if (ResizedDisplayRows() != 0) CurrentBackend().AcceptResize();
}

void NoteDisplayResized() { ++resizes; }
unsigned DisplayResizes() { return resizes; }

void Flush() {
  if (AnyCellWritten()) state.display_is_childs = false;
  CurrentBackend().Flush();
}

void ForgetDisplay() {
  state.display_is_childs = true;
  CurrentBackend().Forget();
}

void SetCursorPosition(int column, int row) {
  state.cursor_column = column;
  state.cursor_row = row;
}

void ShowCursor(bool on) { state.cursor_shown = on; }

void SetCursorShape(CursorShape shape) {
  state.cursor_lower_half = shape == CursorShape::kLowerHalf;
}

void ShowTextLayer(bool on) { state.text_layer_shown = on; }
void ShowGraphicLayer(bool on) { state.graphic_layer_shown = on; }
bool GraphicLayerShown() { return state.graphic_layer_shown; }

void Beep() {
  Flush();
  CurrentBackend().Beep();
}

}  // namespace pc98
