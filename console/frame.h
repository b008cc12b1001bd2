// Pop-up frames over the current screen.
//
// A FrameBox gives the left column, the top row and the inner size; the
// frame takes inner width + 2 cells and inner height + 2 rows. Opening a
// frame saves the 8 full rows from its top row (characters and attributes)
// in the one save area, so one frame is open at a time and none is taller
// than 8 rows; closing it writes the rows back.
#pragma once

#include <cstdint>

namespace zav {

struct FrameBox {
  uint8_t left;
  uint8_t top;
  uint8_t width;   // inner width
  uint8_t height;  // inner height
};

// 0 rounded corners, 1 square corners.
extern uint8_t FrameStyle;

// Saves the rows under the box, draws the frame and blanks its inside in
// the attribute, which becomes the TextCursor attribute.
void DrawFrame(const FrameBox& box, uint8_t attribute);

// Writes the saved rows back.
void RestoreFrame();

// A frame is open: drawn and not yet restored.
bool FrameOpen();
void ResetFrameState();

}  // namespace zav
