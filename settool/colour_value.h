// The value of a COLOR_ line: a colour word and modifiers, as a PC-98 text
// attribute byte (bit 0 shown, 1 blink, 2 reverse, 3 underline, bits 5-7
// the colour).
#pragma once

#include <string_view>

// The attribute that the Shift-JIS `line` gives colour entry `entry`. The
// colour is the first of 黒 青 赤 マ(ゼンタ) 緑 シ(アン) 黄 白 found in the
// line, in that order; ブ adds blink, 反 reverse, 下 underline. Entry 11,
// the mask XORed into the cursor entry, takes only the modifiers. Returns
// -1 when the line names no colour.
int ColourAttribute(std::string_view line, int entry);
