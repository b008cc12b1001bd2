// The Japanese input method after text input.
#pragma once

namespace zav {

// Switches kana-kanji conversion off after a text field, unless FEP_CTRL
// is 1.
void InputMethodOff();

}  // namespace zav
