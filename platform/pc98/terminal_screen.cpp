#include "platform/pc98/terminal_screen.h"

#include <algorithm>

#include "platform/pc98/glyphs.h"
#include "platform/pc98/text_vram.h"

namespace pc98 {
namespace {

// A longer reprint never beats the absolute move, which is at most this.
constexpr size_t kLongestGap = 8;
// A row tail is erased with EL when at least this many cells need sending.
constexpr int kCellsWorthErasing = 4;

bool AllSpaces(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

TerminalScreen::TerminalScreen(int rows)
    : rows_(rows), drawn_rows_(rows), shown_(rows * kColumns) {}

void TerminalScreen::AssumeBlank(TermPos cursor) {
  for (Shown& cell : shown_) cell = Shown{Kind::kGlyph, 1, kPlainLook, " "};
  cursor_ = cursor;
  look_ = kPlainLook;
}

void TerminalScreen::Forget() {
  for (Shown& cell : shown_) cell = Shown{};
  ForgetCursor();
  cursor_visible_.reset();
  cursor_lower_half_.reset();
  scroll_region_set_ = true;  // the other writer may have left one
}

void TerminalScreen::ForgetCursor() {
  cursor_.reset();
  look_.reset();
}

void TerminalScreen::Repaint(int rows) {
  drawn_rows_ = std::clamp(rows, 0, rows_);
  AssumeBlank(TermPos{0, 0});
  repaint_ = true;
}

void TerminalScreen::Resize(int rows) {
  rows_ = drawn_rows_ = rows;
  shown_.resize(static_cast<size_t>(rows) * kColumns);
  if (cursor_ && cursor_->row >= rows) cursor_.reset();
}

TerminalScreen::Rendered TerminalScreen::Render(int column, int row,
                                                bool text_shown) const {
  Rendered r;
  if (!text_shown) {
    r.text = " ";
  } else {
    r.text = CellText(column, row, &r.columns);
  }
  bool spaces = AllSpaces(r.text);
  uint8_t attribute =
      text_shown ? text_vram.attrs[row * kColumns + column] : 0x00;
  r.look = LookOf(attribute, spaces);
  r.blank = spaces && r.columns == 1 && r.look == kPlainLook;
  return r;
}

bool TerminalScreen::Matches(const Rendered& r, int column, int row) {
  const Shown& cell = At(column, row);
  if (cell.kind != Kind::kGlyph || cell.width != r.columns ||
      cell.look != r.look || cell.text != r.text)
    return false;
  return r.columns == 1 || At(column + 1, row).kind == Kind::kRightHalf;
}

std::string TerminalScreen::Flush(const DisplayState& state) {
  out_.clear();
  bool text_shown = state.text_layer_shown;
  bool all = repaint_ || text_layer_shown_ != text_shown;
  text_layer_shown_ = text_shown;
  repaint_ = false;
  if (!state.cursor_shown && cursor_visible_ != false) {
    out_ += "\x1b[?25l";
    cursor_visible_ = false;
  }
  for (int row = 0; row < drawn_rows_; ++row) FlushRow(row, all, text_shown);
  ClearWrittenMarks();

  if (state.cursor_shown) {
    TermPos want{std::clamp(state.cursor_column, 0, kColumns - 1),
                 std::clamp(state.cursor_row, 0, drawn_rows_ - 1)};
    if (!state.display_is_childs) MoveCursor(want);
    if (cursor_lower_half_ != state.cursor_lower_half) {
      out_ += state.cursor_lower_half ? "\x1b[3 q" : "\x1b[1 q";
      cursor_lower_half_ = state.cursor_lower_half;
    }
    if (cursor_visible_ != true) {
      out_ += "\x1b[?25h";
      cursor_visible_ = true;
    }
  }
  return std::move(out_);
}

void TerminalScreen::FlushRow(int row, bool all, bool text_shown) {
  const bool* written = &text_vram.written[row * kColumns];
  // A cell's glyph depends on its neighbours (pairs, orphaned halves), and
  // a two-column glyph the terminal shows is redrawn whole or not at all.
  RowMarks dirty;
  dirty.fill(all);
  for (int c = 0; c < kColumns && !all; ++c) {
    if (!written[c]) continue;
    for (int n = std::max(c - 1, 0); n <= std::min(c + 1, kColumns - 1); ++n)
      dirty[n] = true;
  }
  for (int c = 0; c < kColumns; ++c) {
    if (!dirty[c]) continue;
    Kind kind = At(c, row).kind;
    // What another writer left in a cell the program did not write stays.
    if (kind == Kind::kUnknown && !all && !written[c]) dirty[c] = false;
    if (kind == Kind::kRightHalf && c > 0) dirty[c - 1] = true;
    if (kind == Kind::kGlyph && At(c, row).width == 2) dirty[c + 1] = true;
  }
  if (std::find(dirty.begin(), dirty.end(), true) == dirty.end()) return;

  RowRendering rendered;
  for (int c = 0; c < kColumns; ++c)
    if (dirty[c]) rendered[c] = Render(c, row, text_shown);

  // The row may be ended with EL from a column on where every cell from
  // there is to be a plain blank and enough of them are not one yet; cells
  // the program did not write must already be plain blanks, so nothing else
  // is erased. Worked out once for the row: sending a cell changes no cell
  // to its right in a way that counts here.
  int erasable_from = kColumns;
  std::array<int, kColumns + 1> unblank_from;  // cells not yet plain blanks
  unblank_from[kColumns] = 0;
  for (int c = kColumns - 1; c >= 0; --c) {
    const Shown& cell = At(c, row);
    bool shown_blank = cell.kind == Kind::kGlyph && cell.width == 1 &&
                       cell.look == kPlainLook && cell.text == " ";
    bool to_be_blank = dirty[c] ? rendered[c].blank : shown_blank;
    if (to_be_blank && erasable_from == c + 1) erasable_from = c;
    unblank_from[c] = unblank_from[c + 1] + !shown_blank;
  }

  for (int c = 0; c < kColumns; ++c) {
    if (!dirty[c]) continue;
    const Rendered& r = rendered[c];
    if (r.columns == 0) continue;  // drawn with its left half
    if (Matches(r, c, row)) {
      c += r.columns - 1;
      continue;
    }
    if (c >= erasable_from && unblank_from[c] >= kCellsWorthErasing &&
        At(c, row).kind != Kind::kRightHalf) {
      EraseTail(row, c);
      return;
    }
    Emit(r, c, row);
    c += r.columns - 1;
  }
}

// Erases columns `column` to 79 with EL.
void TerminalScreen::EraseTail(int row, int column) {
  BeforeOutput();
  MoveCursor(TermPos{column, row});
  SetLook(kPlainLook, false);
  out_ += "\x1b[K";
  for (int c = column; c < kColumns; ++c)
    At(c, row) = Shown{Kind::kGlyph, 1, kPlainLook, " "};
}

void TerminalScreen::Emit(const Rendered& r, int column, int row) {
  BeforeOutput();
  MoveCursor(TermPos{column, row});
  SetLook(r.look, r.blank);
  out_ += r.text;
  Overwrite(column, row, r.columns);
  At(column, row) =
      Shown{Kind::kGlyph, static_cast<uint8_t>(r.columns), r.look, r.text};
  if (r.columns == 2) At(column + 1, row) = RightHalf();
  int next = column + r.columns;
  // At the last column the terminal waits to wrap; where its cursor is
  // then differs between terminals, so it is taken as unknown.
  if (next < kColumns)
    cursor_ = TermPos{next, row};
  else
    cursor_.reset();
}

void TerminalScreen::MoveCursor(TermPos to) {
  if (cursor_ == to) return;
  std::optional<std::string> gap = GapText(to);
  out_ += CursorMove(cursor_, to, gap);
  cursor_ = to;
}

void TerminalScreen::SetLook(Look look, bool blank) {
  if (blank && look_ && BlankIsPlainIn(*look_)) return;
  out_ += SgrChange(look_, look);
  look_ = look;
}

// Sending a glyph over part of a two-column glyph makes the terminal
// erase the rest of it.
void TerminalScreen::Overwrite(int column, int row, int width) {
  for (int c = column; c < column + width; ++c) {
    Shown& cell = At(c, row);
    if (cell.kind == Kind::kGlyph && cell.width == 2 && c + 1 >= column + width)
      At(c + 1, row) = Shown{};
    if (cell.kind == Kind::kRightHalf && c - 1 < column && c > 0)
      At(c - 1, row) = Shown{};
  }
}

// The text between the cursor and `to` as the terminal shows it, when
// sending it again leaves the cells as they are.
std::optional<std::string> TerminalScreen::GapText(TermPos to) {
  if (!cursor_ || !look_ || cursor_->row != to.row ||
      cursor_->column >= to.column)
    return std::nullopt;
  std::string gap;
  for (int c = cursor_->column; c < to.column;) {
    const Shown& cell = At(c, to.row);
    if (cell.kind != Kind::kGlyph || c + cell.width > to.column)
      return std::nullopt;
    bool plain_blank = cell.look == kPlainLook && cell.text == " ";
    if (cell.look != *look_ && !(plain_blank && BlankIsPlainIn(*look_)))
      return std::nullopt;
    gap += cell.text;
    if (gap.size() > kLongestGap) return std::nullopt;
    c += cell.width;
  }
  return gap;
}

void TerminalScreen::BeforeOutput() {
  if (!scroll_region_set_) return;
  out_ += "\x1b[r";  // DECSTBM over the whole screen; homes the cursor
  cursor_ = TermPos{0, 0};
  scroll_region_set_ = false;
}

}  // namespace pc98
