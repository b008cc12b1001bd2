#include "platform/msdos/console.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/msdos/console_state.h"
#include "platform/pc98/backend.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/scan_codes.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace dos {
namespace {

constexpr int kFirstKeyNumber = 0x17;  // INS
constexpr int kKeyNumbers = 7;         // INS DEL UP LEFT RIGHT DOWN HOME/CLR
constexpr uint8_t kDefaultDefinitions[kKeyNumbers][6] = {
    {0x1B, 'P'}, {0x7F}, {0x0B}, {0x08}, {0x0C}, {0x0A}, {0x1A}};
constexpr uint8_t kDefinedKeyScan[kKeyNumbers] = {
    pc98::kScanIns,  pc98::kScanDel,  pc98::kScanUp,     pc98::kScanLeft,
    pc98::kScanRight, pc98::kScanDown, pc98::kScanHomeClr};
constexpr uint8_t kConsoleAttribute = 0xE1;

struct ConsoleState {
  int rows = 25;
  int column = 0;
  int row = 0;
  unsigned placements = 0;  // SetConsoleCursor calls
  int scroll_top = 0;
  int scroll_bottom = 23;
  bool key_line_shown = true;
  uint8_t definitions[kKeyNumbers][6] = {};
  std::deque<uint8_t> pending_input;  // the rest of a longer key definition
  uint8_t lead_byte = 0;              // first byte of a double-byte character
};

ConsoleState console;

void LineFeed() {
  if (console.row < console.scroll_bottom) {
    ++console.row;
    return;
  }
  if (pc98::CurrentDisplayState().display_is_childs) return;
  // Scroll the region up one row inside the VRAM.
  for (int r = console.scroll_top; r < console.scroll_bottom; ++r) {
    for (int c = 0; c < pc98::kColumns; ++c) {
      int to = r * pc98::kColumns + c, from = to + pc98::kColumns;
      pc98::StoreChar(to, pc98::text_vram.chars[from]);
      pc98::StoreAttr(to, pc98::text_vram.attrs[from]);
    }
  }
  for (int c = 0; c < pc98::kColumns; ++c) {
    int cell = console.scroll_bottom * pc98::kColumns + c;
    pc98::StoreChar(cell, 0x0020);
    pc98::StoreAttr(cell, kConsoleAttribute);
  }
}

void Advance(int cells) {
  console.column += cells;
  if (console.column >= pc98::kColumns) {
    console.column = 0;
    LineFeed();
  }
}

// One character into the VRAM at the console cursor, as INT 29h puts it.
void StoreCharacter(uint16_t left, uint16_t right, bool double_byte) {
  if (double_byte && console.column == pc98::kColumns - 1) Advance(1);
  int cell = console.row * pc98::kColumns + console.column;
  pc98::StoreChar(cell, left);
  pc98::StoreAttr(cell, kConsoleAttribute);
  if (double_byte) {
    pc98::StoreChar(cell + 1, right);
    pc98::StoreAttr(cell + 1, kConsoleAttribute);
  }
  Advance(double_byte ? 2 : 1);
}

void Put(uint8_t b, bool into_vram) {
  if (console.lead_byte) {
    uint16_t left = pc98::LeftHalfCell(sjis::ToJis(console.lead_byte, b));
    console.lead_byte = 0;
    if (into_vram)
      StoreCharacter(left, left | pc98::kRightHalf, true);
    else
      Advance(2);
    return;
  }
  switch (b) {
    case 0x07: pc98::CurrentBackend().Bell(); return;
    case 0x08: console.column = std::max(0, console.column - 1); return;
    case 0x0A: LineFeed(); return;
    case 0x0D: console.column = 0; return;
    default: break;
  }
  if (sjis::IsLeadByte(b)) {
    console.lead_byte = b;
    return;
  }
  if (into_vram)
    StoreCharacter(b, 0, false);
  else
    Advance(1);
}

void SetKeyLine(bool shown) {
  console.key_line_shown = shown;
  console.scroll_bottom = console.rows - (shown ? 2 : 1);
}

int DefinitionIndex(int key_number) {
  int index = key_number - kFirstKeyNumber;
  return index >= 0 && index < kKeyNumbers ? index : -1;
}

}  // namespace

void ResetConsoleState(int rows) {
  console = ConsoleState{};
  console.rows = rows;
  SetKeyLine(true);
  std::memcpy(console.definitions, kDefaultDefinitions,
              sizeof console.definitions);
}

void ConsoleWrite(std::string_view bytes) {
  bool into_vram = !pc98::CurrentDisplayState().display_is_childs;
  std::string straight;  // text for the display, when a child owns it
  size_t i = 0;
  while (i < bytes.size()) {
    // MS-DOS's escape sequences for its function-key line.
    if (bytes.substr(i, 4) == "\x1B[>1" && i + 4 < bytes.size() &&
        (bytes[i + 4] == 'h' || bytes[i + 4] == 'l')) {
      SetKeyLine(bytes[i + 4] == 'l');
      i += 5;
      continue;
    }
    uint8_t b = static_cast<uint8_t>(bytes[i++]);
    if (!into_vram && b != 0x07) straight += static_cast<char>(b);
    if (!into_vram && b == 0x07 && !straight.empty()) {
      pc98::CurrentBackend().WriteConsole(straight);
      straight.clear();
    }
    Put(b, into_vram);
  }
  if (!straight.empty()) pc98::CurrentBackend().WriteConsole(straight);
}

uint8_t ReadCharNoEcho() {
  for (;;) {
    if (!console.pending_input.empty()) {
      uint8_t b = console.pending_input.front();
      console.pending_input.pop_front();
      return b;
    }
    uint16_t word = pc98::ReadKeyWord();
    uint8_t scan = word >> 8, character = word & 0xFF;
    if (character != 0) return character;
    for (int k = 0; k < kKeyNumbers; ++k) {
      if (scan != kDefinedKeyScan[k]) continue;
      for (int j = 0; j < 6 && console.definitions[k][j]; ++j)
        console.pending_input.push_back(console.definitions[k][j]);
    }
  }
}

int GetKeyDefinition(int key_number, uint8_t definition[6]) {
  int index = DefinitionIndex(key_number);
  if (index < 0) return -1;
  std::memcpy(definition, console.definitions[index], 6);
  return 0;
}

int SetKeyDefinition(int key_number, const uint8_t definition[6]) {
  int index = DefinitionIndex(key_number);
  if (index < 0) return -1;
  std::memcpy(console.definitions[index], definition, 6);
  return 0;
}

void SetConsoleCursor(int column, int row) {
  console.column = column;
  console.row = row;
  ++console.placements;
}

unsigned ConsoleCursorPlacements() { return console.placements; }

int ConsoleCursorColumn() { return console.column; }
int ConsoleCursorRow() { return console.row; }

int ScrollRegionTop() { return console.scroll_top; }
int ScrollRegionBottom() { return console.scroll_bottom; }

void SetScrollRegion(int top, int bottom) {
  console.scroll_top = top;
  console.scroll_bottom = bottom;
}

bool KeyLineShown() { return console.key_line_shown; }

void ResizeConsole(int rows) {
  console.rows = rows;
  console.scroll_top = 0;
  SetKeyLine(console.key_line_shown);
  console.row = std::min(console.row, rows - 1);
}

}  // namespace dos
