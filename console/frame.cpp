#include "console/frame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/text_screen.h"
#include "platform/pc98/text_vram.h"

namespace zav {

uint8_t FrameStyle = 0;

namespace {

constexpr int kSavedRows = 8;
constexpr int kSavedCells = kSavedRows * pc98::kColumns;

// The writer's line-drawing bytes.
constexpr char kHorizontal = 0x01;
constexpr char kVertical[] = "\x02";
struct Corners {
  char top_left, top_right, bottom_left, bottom_right;
};
constexpr Corners kCorners[2] = {{0x08, 0x09, 0x0A, 0x0B},   // rounded
                                 {0x04, 0x05, 0x06, 0x07}};  // square

struct SaveArea {
  uint16_t chars[kSavedCells];
  uint8_t attrs[kSavedCells];
  int first_cell;
  int cells;  // fewer than 8 rows when the frame sits at the bottom of VRAM
};
SaveArea saved;
bool frame_open = false;

std::string Border(char left, char right, int width) {
  std::string line(width + 2, kHorizontal);
  line.front() = left;
  line.back() = right;
  return line;
}

}  // namespace

void DrawFrame(const FrameBox& box, uint8_t attribute) {
  TextCursor.attribute = attribute;
  frame_open = true;
  saved.first_cell = box.top * pc98::kColumns;
  saved.cells = std::clamp(pc98::kCells - saved.first_cell, 0, kSavedCells);
  std::memcpy(saved.chars, pc98::text_vram.chars + saved.first_cell,
              saved.cells * sizeof saved.chars[0]);
  std::memcpy(saved.attrs, pc98::text_vram.attrs + saved.first_cell,
              saved.cells * sizeof saved.attrs[0]);

  const Corners& c = kCorners[FrameStyle ? 1 : 0];
  MoveTextCursor(box.left, box.top);
  PutText(Border(c.top_left, c.top_right, box.width).c_str());
  for (int i = 1; i <= box.height; ++i) {
    MoveTextCursor(box.left, box.top + i);
    PutField(kVertical, box.width + 1);
    PutText(kVertical);
  }
  MoveTextCursor(box.left, box.top + box.height + 1);
  PutText(Border(c.bottom_left, c.bottom_right, box.width).c_str());
}

void RestoreFrame() {
  for (int i = 0; i < saved.cells; ++i) {
    pc98::StoreChar(saved.first_cell + i, saved.chars[i]);
    pc98::StoreAttr(saved.first_cell + i, saved.attrs[i]);
  }
  frame_open = false;
}

bool FrameOpen() { return frame_open; }
void ResetFrameState() { frame_open = false; }

}  // namespace zav
