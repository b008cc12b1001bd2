#include "platform/pc98/glyphs.h"

#include <cstdint>
#include <unordered_map>

#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace pc98 {
namespace {

AmbiguousWidths ambiguous_widths;

char32_t FirstCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  unsigned char b = static_cast<unsigned char>(s[0]);
  int n = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t c = n == 0 ? b : b & (0x3F >> n);
  for (int i = 1; i <= n && i < static_cast<int>(s.size()); ++i)
    c = c << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

// East Asian Wide and Fullwidth: the characters a terminal draws two
// columns wide. Everything else, the ambiguous ones included, is one.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The one-byte graphic characters of the PC-98 character generator.
constexpr char32_t kGraphics80[32] = {
    U'▁', U'▂', U'▃', U'▄', U'▅', U'▆', U'▇', U'█',  // 80h
    U'▏', U'▎', U'▍', U'▌', U'▋', U'▊', U'▉', U'┼',  // 88h
    U'┴', U'┬', U'┤', U'├', U'▔', U'─', U'│', U'▕',  // 90h
    U'┌', U'┐', U'└', U'┘', U'╭', U'╮', U'╰', U'╯',  // 98h: the frames
};
constexpr char32_t kGraphicsE0[32] = {
    U'═', U'╞', U'╪', U'╡', U'◢',  U'◣', U'◥', U'◤',  // E0h
    U'♠', U'♥', U'♦', U'♣', U'●',  U'○', U'╱', U'╲',  // E8h
    U'╳', U' ', U' ', U' ', U' ',  U' ', U' ', U' ',  // F0h: 円年月日時分秒
    U' ', U' ', U' ', U' ', U'\\', U' ', U' ', U' ',  // F8h: FCh backslash
};

bool IsLineCharacter(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

// Whether the terminal draws an ambiguous-width character two columns wide.
bool DrawnWide(char32_t c) {
  return IsLineCharacter(c) ? ambiguous_widths.lines : ambiguous_widths.others;
}

// DEC Special Graphics: the line-drawing set a terminal switches to with
// ESC ( 0, drawn one column wide whatever its ambiguous-width setting.
struct DecGraphic {
  char32_t glyph;
  char dec;
};
constexpr DecGraphic kDecGraphics[] = {
    {U'─', 'q'}, {U'│', 'x'}, {U'┌', 'l'}, {U'┐', 'k'}, {U'└', 'm'},
    {U'┘', 'j'}, {U'├', 't'}, {U'┤', 'u'}, {U'┬', 'w'}, {U'┴', 'v'},
    {U'┼', 'n'}, {U'╭', 'l'}, {U'╮', 'k'}, {U'╰', 'm'}, {U'╯', 'j'},
    {U'╞', 't'}, {U'╪', 'n'}, {U'╡', 'u'}, {U'▁', 's'}, {U'▔', 'o'},
    {U'▏', 'x'}, {U'▕', 'x'}, {U'♦', '`'},
};

// What the line-drawing set lacks, as ASCII that keeps the look.
char AsciiLookAlike(char32_t c) {
  switch (c) {
    case U'═': return '=';
    case U'╱': case U'◢': case U'◤': return '/';
    case U'╲': case U'◣': case U'◥': return '\\';
    case U'╳': return 'X';
    case U'○': return 'o';
    case U'●': case U'♠': case U'♥': case U'♣': return '*';
    default: return '#';  // the blocks
  }
}

// A one-column graphic (U+2000 and up, below the half-width forms) for a
// terminal that would draw it two columns wide.
std::string OneColumnForm(char32_t c) {
  for (const DecGraphic& graphic : kDecGraphics)
    if (graphic.glyph == c) return std::string("\x1b(0") + graphic.dec + "\x1b(B";
  return std::string(1, AsciiLookAlike(c));
}

// The text of a one-column glyph.
std::string OneColumnText(char32_t c) {
  std::string text;
  if (c >= 0x2000 && c < 0xFF00 && DrawnWide(c)) return OneColumnForm(c);
  AppendUtf8(&text, c);
  return text;
}

char32_t OneByteGlyph(uint8_t code) {
  if (code == 0x5C) return U'¥';
  if (code >= 0x20 && code < 0x7F) return code;
  if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);
  if (code >= 0x80 && code <= 0x9F) return kGraphics80[code - 0x80];
  if (code >= 0xE0) return kGraphicsE0[code - 0xE0];
  return U' ';
}

// NEC's box-drawing glyphs, in JIS rows 2Bh (half-width) and 2Ch (full
// width) from column 24h, follow the order of Unicode's box drawing block.
bool IsBoxColumn(int jis_column) {
  return jis_column >= 0x24 && jis_column <= 0x6F;
}

// The right column of a two-column box glyph: the line goes on where the
// glyph has an arm to the right, in the arm's weight.
char32_t RightArm(char32_t box) {
  static constexpr char32_t kHeavyRight[] = {
      0x2501, 0x2505, 0x2509, 0x250D, 0x250F, 0x2515, 0x2517, 0x251D, 0x2521,
      0x2522, 0x2523, 0x252E, 0x252F, 0x2532, 0x2533, 0x2536, 0x2537, 0x253A,
      0x253B, 0x253E, 0x253F, 0x2544, 0x2546, 0x2547, 0x2548, 0x254A, 0x254B};
  bool arm =
      box == 0x2500 || box == 0x2501 || box == 0x2504 || box == 0x2505 ||
      box == 0x2508 || box == 0x2509 || (box >= 0x250C && box <= 0x250F) ||
      (box >= 0x2514 && box <= 0x2517) || (box >= 0x251C && box <= 0x2523) ||
      (box >= 0x252C && box <= 0x254B);
  if (!arm) return U' ';
  for (char32_t heavy : kHeavyRight)
    if (heavy == box) return U'━';
  return U'─';
}

// The double-byte texts made so far, for the widths in force.
std::unordered_map<uint16_t, std::string> double_byte_texts;

// A double-byte character as two terminal columns.
std::string DoubleByteText(uint16_t jis) {
  std::unordered_map<uint16_t, std::string>& cache = double_byte_texts;
  auto found = cache.find(jis);
  if (found != cache.end()) return found->second;
  std::string text;
  if ((jis >> 8) == 0x2C && IsBoxColumn(jis & 0xFF)) {
    char32_t box = 0x2500 + ((jis & 0xFF) - 0x24);
    AppendUtf8(&text, box);
    if (!DrawnWide(box)) AppendUtf8(&text, RightArm(box));
  } else {
    uint8_t lead, trail;
    sjis::FromJis(jis, &lead, &trail);
    char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    bool ok = true;
    text = sjis::ToUtf8(std::string_view(pair, 2), &ok);
    if (!ok || text.empty()) text = "\xE3\x83\xBB";  // U+30FB, the middle dot
    char32_t c = FirstCodePoint(text);
    if (!IsWide(c) && !DrawnWide(c)) text += ' ';
  }
  cache.emplace(jis, text);
  return text;
}

// The kanji generator's half-width rows 29h to 2Bh, one cell each.
char32_t HalfWidthGlyph(int row, int column) {
  if (row == 0x29) return OneByteGlyph(static_cast<uint8_t>(column));
  if (row == 0x2A) return OneByteGlyph(static_cast<uint8_t>(column + 0x80));
  if (IsBoxColumn(column)) return 0x2500 + (column - 0x24);
  return U' ';
}

// Cells `left` and `left` + 1 hold the two shown halves of one character.
bool IsPair(int left) {
  return text_vram.chars[left + 1] == (text_vram.chars[left] | kRightHalf) &&
         (text_vram.chars[left] & kRightHalf) == 0 &&
         (text_vram.attrs[left] & 0x01) && (text_vram.attrs[left + 1] & 0x01);
}

}  // namespace

void SetAmbiguousWidths(AmbiguousWidths widths) {
  if (widths == ambiguous_widths) return;
  ambiguous_widths = widths;
  double_byte_texts.clear();
}

AmbiguousWidths CurrentAmbiguousWidths() { return ambiguous_widths; }

std::string CellText(int column, int row, int* columns) {
  int cell = row * kColumns + column;
  uint16_t code = text_vram.chars[cell];
  std::string text;
  *columns = 1;
  if ((text_vram.attrs[cell] & 0x01) == 0) return " ";
  uint8_t low = code & 0xFF, high = code >> 8;
  if (high == 0) return OneColumnText(OneByteGlyph(low));
  int jis_row = low + 0x20;
  if (jis_row >= 0x29 && jis_row <= 0x2B)
    return OneColumnText(HalfWidthGlyph(jis_row, high));
  if (high & 0x80) {  // right half: drawn by its left half, if it has one
    if (column > 0 && IsPair(cell - 1)) {
      *columns = 0;
      return "";
    }
    return " ";
  }
  if (column + 1 >= kColumns || !IsPair(cell)) return " ";
  *columns = 2;
  return DoubleByteText(static_cast<uint16_t>(jis_row << 8 | high));
}

std::string RowText(int row) { return RowText(row, 0, kColumns); }

std::string RowText(int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count && c < kColumns; ++c) {
    int columns;
    std::string cell = CellText(c, row, &columns);
    text += columns == 0 && c == column ? " " : cell;
  }
  return text;
}

void AppendUtf8(std::string* out, char32_t c) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | c >> 6);
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | c >> 12);
    *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | c >> 18);
    *out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace pc98
