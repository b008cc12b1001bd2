// The NEC box-drawing characters the screens draw frames and trees with
// (Shift-JIS row 86h, two cells each), and the writer's one-cell half-width
// horizontal line (0Fh).
#pragma once

namespace zav {

inline constexpr char kBoxVertical[] = "\x86\xA4";
inline constexpr char kBoxDashedLine[] = "\x86\xA6";
inline constexpr char kBoxDashedSide[] = "\x86\xA8";
inline constexpr char kBoxUpperLeft[] = "\x86\xAE";
inline constexpr char kBoxUpperRight[] = "\x86\xB2";
inline constexpr char kBoxLowerLeft[] = "\x86\xB6";
inline constexpr char kBoxLowerRight[] = "\x86\xBA";
inline constexpr char kBoxLeftTee[] = "\x86\xBE";
inline constexpr char kBoxRightTee[] = "\x86\xC6";
inline constexpr char kHalfLine = 0x0F;

}  // namespace zav
