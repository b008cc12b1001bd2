// What a terminal is believed to show, and the bytes that bring it in line
// with the text VRAM.
//
// The belief is a grid of the display's rows by 80 columns. Each column is
// unknown, a glyph (its UTF-8 text, its look and its width, 1 or 2), or the
// right half of the two-column glyph to its left; a two-column glyph is
// always believed whole, so forgetting or overwriting one half forgets the
// other. Beside the grid the belief holds the cursor position, the SGR look
// the terminal is set to, the cursor's visibility and shape, each possibly
// unknown, and whether a scroll region may be set.
//
// A flush looks only at cells marked written in the VRAM (and their
// neighbours, whose glyphs depend on them), sends those whose rendering
// differs from the belief, and clears every mark. Cursor moves and SGR
// changes are the cheapest the belief allows; a row that ends in blanks is
// ended with EL. The output of one flush is one string, for one write().
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc98/backend.h"
#include "platform/pc98/cursor_motion.h"
#include "platform/pc98/terminal_look.h"

namespace pc98 {

class TerminalScreen {
 public:
  explicit TerminalScreen(int rows);

  int rows() const { return rows_; }

  // The terminal has just been cleared: every cell a plain blank, the look
  // plain, the cursor at `cursor`.
  void AssumeBlank(TermPos cursor);

  // Something else wrote to the terminal: nothing is known any more. Only
  // the cells written from now on are sent (all of them), so what the
  // other writer left stays readable until the VRAM covers it.
  void Forget();

  // The terminal's cursor and look are no longer known (text was written
  // straight to it); the cells are.
  void ForgetCursor();

  // The terminal was cleared and the whole VRAM is to be shown again at
  // the next flush (after a resize). Rows beyond `rows` are not drawn.
  void Repaint(int rows);

  // The display has `rows` rows from now on, all of them drawn; what the
  // terminal shows in the rows gained is not known.
  void Resize(int rows);

  // A scroll region narrower than the screen is set on the terminal; it is
  // reset before the next cell is sent.
  void NoteScrollRegion() { scroll_region_set_ = true; }

  // The bytes that make the terminal show the VRAM as it is now, with the
  // cursor and the text layer as `state` says; clears the written marks.
  // While the display is the child's the cursor is left where it is.
  std::string Flush(const DisplayState& state);

 private:
  enum class Kind : uint8_t { kUnknown, kGlyph, kRightHalf };
  struct Shown {
    Kind kind = Kind::kUnknown;
    uint8_t width = 1;
    Look look;
    std::string text;
  };
  struct Rendered {
    std::string text;
    int columns = 1;
    Look look;
    bool blank = false;  // a plain blank
  };

  // What a flush works out for the 80 columns of one row.
  using RowMarks = std::array<bool, 80>;
  using RowRendering = std::array<Rendered, 80>;

  static Shown RightHalf() {
    Shown half;
    half.kind = Kind::kRightHalf;
    return half;
  }
  Shown& At(int column, int row) { return shown_[row * 80 + column]; }
  Rendered Render(int column, int row, bool text_shown) const;
  bool Matches(const Rendered& r, int column, int row);
  void FlushRow(int row, bool all, bool text_shown);
  void EraseTail(int row, int column);
  void Emit(const Rendered& r, int column, int row);
  void MoveCursor(TermPos to);
  void SetLook(Look look, bool blank);
  void Overwrite(int column, int row, int width);
  std::optional<std::string> GapText(TermPos to);
  void BeforeOutput();

  int rows_;
  int drawn_rows_;
  std::vector<Shown> shown_;
  std::optional<TermPos> cursor_;
  std::optional<Look> look_;
  std::optional<bool> cursor_visible_;
  std::optional<bool> cursor_lower_half_;
  std::optional<bool> text_layer_shown_ = true;
  bool scroll_region_set_ = false;
  bool repaint_ = false;
  std::string out_;
};

}  // namespace pc98
