#include "console/line_editor.h"

#include <cstring>

#include "console/beep.h"
#include "console/edit_keys.h"
#include "console/input_method.h"
#include "console/kanji_text.h"
#include "console/keys.h"
#include "console/screen_control.h"
#include "console/text_screen.h"
#include "platform/msdos/console.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"

namespace zav {

uint8_t EditInsertMode = 1;

namespace {

enum EditByte : uint8_t {
  kCtrlA = 0x01,
  kRight = 0x04,
  kUp = 0x05,
  kCtrlF = 0x06,
  kDel = 0x07,
  kBs = 0x08,
  kReturn = 0x0D,
  kLeft = 0x13,
  kIns = 0x16,
  kHomeClr = 0x17,
  kDown = 0x18,
  kEsc = 0x1B,
};

struct Editor {
  char* text;
  int max;
  int length;
  int start;   // column S of the field
  int cursor;  // byte offset of the cursor in the text
  bool trail_pending;

  // Start of the character before byte offset `at`.
  int CharBefore(int at) const {
    int i = 0, previous = 0;
    while (i < at) {
      previous = i;
      i += static_cast<int>(CharLength(text + i));
    }
    return previous;
  }
  int CharAt(int at) const { return static_cast<int>(CharLength(text + at)); }
  void Delete(int at, int count) {
    std::memmove(text + at, text + at + count, length - at - count + 1);
    length -= count;
  }
  void Insert(int at, char byte) {
    std::memmove(text + at + 1, text + at, length - at + 1);
    text[at] = byte;
    ++length;
  }
  void Redraw() const {
    TextCursor.column = static_cast<uint8_t>(start);
    PutField(text, max);
  }
};

void SetShape() {
  pc98::SetCursorShape(EditInsertMode == 0 ? pc98::CursorShape::kLowerHalf
                                           : pc98::CursorShape::kFullHeight);
}

// Room for a lead byte: the whole character must fit.
bool RoomForLead(const Editor& e) {
  if (EditInsertMode == 0) return e.length + 2 <= e.max;
  if (e.cursor == e.length) return e.length + 2 <= e.max;
  if (e.CharAt(e.cursor) == 2) return true;
  return e.length + 1 <= e.max;
}

void TypeByte(Editor& e, uint8_t b) {
  if (e.trail_pending) {
    // The trail byte follows its lead byte into the same place.
    e.trail_pending = false;
    e.Insert(e.cursor++, static_cast<char>(b));
    e.Redraw();
    return;
  }
  if (EditInsertMode == 0 && e.length + 1 > e.max) {
    Beep();
    return;
  }
  if (IsLeadByte(b)) {
    if (!RoomForLead(e)) {
      pc98::ReadKeyWord();  // the trail byte waiting behind it
      Beep();
      return;
    }
    e.trail_pending = true;
  }
  if (EditInsertMode == 1) {
    if (e.cursor == e.length) {
      if (e.length >= e.max) {
        e.trail_pending = false;
        Beep();
        return;
      }
    } else {
      e.Delete(e.cursor, e.CharAt(e.cursor));
    }
  }
  e.Insert(e.cursor++, static_cast<char>(b));
  e.Redraw();
}

}  // namespace

uint8_t EditLine(char* buffer, int max, uint8_t attribute) {
  SetEditKeyCodes(kSaveAndSetEditKeys);
  TextCursor.attribute = attribute;
  Editor e{buffer, max, 0, TextCursor.column, 0, false};
  e.length = static_cast<int>(CutWithoutSplitting(buffer, max));
  e.cursor = e.length;
  e.Redraw();
  EditInsertMode = 0;
  SetShape();
  uint8_t b;
  for (;;) {
    if (e.cursor == e.max) e.cursor = e.CharBefore(e.cursor);
    SetCursor(e.start + e.cursor, TextCursor.row);
    b = dos::ReadCharNoEcho();
    if (b == kEsc || b == kUp || b == kDown || b == kReturn) break;
    switch (b) {
      case kHomeClr:
        e.text[0] = '\0';
        e.length = e.cursor = 0;
        e.Redraw();
        break;
      case kCtrlA:
        e.cursor = 0;
        break;
      case kCtrlF:
        e.cursor = e.length;
        break;
      case kLeft:
        if (ShiftHeld())
          e.cursor = 0;
        else if (e.cursor > 0)
          e.cursor = e.CharBefore(e.cursor);
        break;
      case kRight:
        if (ShiftHeld())
          e.cursor = e.length;
        else if (e.cursor < e.length)
          e.cursor += e.CharAt(e.cursor);
        break;
      case kIns:
        EditInsertMode ^= 1;
        SetShape();
        break;
      case kDel:
        if (e.cursor == e.length) {
          Beep();
          break;
        }
        e.Delete(e.cursor, e.CharAt(e.cursor));
        e.Redraw();
        break;
      case kBs:
        if (e.cursor == 0) {
          Beep();
          break;
        }
        e.cursor = e.CharBefore(e.cursor);
        e.Delete(e.cursor, e.CharAt(e.cursor));
        e.Redraw();
        break;
      default:
        if (b < 0x20 && !e.trail_pending)
          Beep();
        else
          TypeByte(e, b);
        break;
    }
  }
  if (e.trail_pending) e.Delete(--e.cursor, 1);  // a lead byte left alone
  EditInsertMode = 1;
  SetShape();
  SetEditKeyCodes(kRestoreEditKeys);
  InputMethodOff();
  return b;
}

}  // namespace zav
