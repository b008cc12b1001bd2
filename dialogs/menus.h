// Pop-up choice menus: yes/no, the pack method and the sort order.
//
// A ChoiceMenu shows `shown` items and accepts `accepted` keys: the keys of
// the shown items first, then hidden ones. Keys are matched by PC-98 scan
// code, so SHIFT, CAPS and kana do not matter. The answer is the index of
// the key or item chosen, or kMenuCancelled for ESC.
//
//   YesNoMenu       Y 0, N 1
//   PackMethodMenu  A 0, M 1, U 2, hidden F 3
//   SortMenu        N 0, E 1, S 2, D 3, P 4, hidden G 5
#pragma once

#include <cstdint>

namespace zav {

struct MenuItem {
  const char* text;  // Shift-JIS; nullptr for a hidden key
  uint8_t scan;
};

struct ChoiceMenu {
  int shown;
  int accepted;
  const MenuItem* items;
  uint8_t inner_width;
};

extern const ChoiceMenu YesNoMenu;
extern const ChoiceMenu PackMethodMenu;
extern const ChoiceMenu SortMenu;

inline constexpr int kMenuCancelled = 15;

// Opens the menu at column 24, DialogTopRow, with the title on its first
// row and the items below it from column 38, the highlighted one in
// reverse, starting on the first. A key of the menu answers its index at
// once; RETURN answers the highlighted item; UP/LEFT and DOWN/RIGHT move
// the highlight round; ESC answers 15; other keys beep.
int ChooseFromMenu(const char* title, const ChoiceMenu& menu);

// The quit question "終ちゃうの？" (Shift-JIS, writable: a nested run turns
// its first character into that of "戻る").
char* QuitQuestion();

}  // namespace zav
