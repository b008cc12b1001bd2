#include "platform/pc98/cursor_motion.h"

#include <vector>

namespace pc98 {
namespace {

// CSI n letter, with n left out where it is 1.
std::string Csi(int n, char letter) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  return s + letter;
}

std::vector<std::string> VerticalWays(int from, int to) {
  if (from == to) return {""};
  std::vector<std::string> ways;
  if (to > from) {
    ways.push_back(Csi(to - from, 'B'));
    if (to - from <= 4) ways.push_back(std::string(to - from, '\n'));
  } else {
    ways.push_back(Csi(from - to, 'A'));
    if (from - to == 1) ways.push_back("\x1bM");  // reverse index
  }
  ways.push_back(Csi(to + 1, 'd'));  // VPA
  return ways;
}

std::vector<std::string> HorizontalWays(int from, int to) {
  if (from == to) return {""};
  std::vector<std::string> ways;
  if (to == 0) ways.push_back("\r");
  if (to > from) {
    ways.push_back(Csi(to - from, 'C'));
  } else {
    ways.push_back(Csi(from - to, 'D'));
    if (from - to <= 4) ways.push_back(std::string(from - to, '\b'));
  }
  ways.push_back(Csi(to + 1, 'G'));  // CHA
  return ways;
}

}  // namespace

std::string MoveTo(TermPos to) {
  std::string s = "\x1b[";
  if (to.row != 0 || to.column != 0) s += std::to_string(to.row + 1);
  if (to.column != 0) s += ';' + std::to_string(to.column + 1);
  return s + 'H';
}

std::string CursorMove(std::optional<TermPos> from, TermPos to,
                       std::optional<std::string_view> gap) {
  std::string best = MoveTo(to);
  if (!from) return best;
  if (*from == to) return "";
  // On a tie the first way found stays: the VT100 forms come first.
  auto consider = [&best](std::string way) {
    if (way.size() < best.size()) best = std::move(way);
  };
  if (gap && from->row == to.row && to.column > from->column)
    consider(std::string(*gap));
  for (const std::string& v : VerticalWays(from->row, to.row))
    for (const std::string& h : HorizontalWays(from->column, to.column))
      consider(h + v);
  return best;
}

}  // namespace pc98
