#include "platform/pc98/terminal_look.h"

#include <vector>

namespace pc98 {
namespace {

// SGR colour codes for the PC-98 colours 0 to 6 (GRB order); 7, white, is
// the default foreground (39).
constexpr int kColourCode[8] = {30, 94, 91, 95, 92, 96, 93, 39};

std::string Sequence(const std::vector<int>& codes) {
  std::string s = "\x1b[";
  for (size_t i = 0; i < codes.size(); ++i) {
    if (i) s += ';';
    s += std::to_string(codes[i]);
  }
  return s + 'm';
}

// The codes that set `to` on top of the plain look.
std::vector<int> CodesFromPlain(Look to) {
  std::vector<int> codes;
  if (to.colour != kPlainLook.colour) codes.push_back(kColourCode[to.colour]);
  if (to.blink) codes.push_back(5);
  if (to.reverse) codes.push_back(7);
  if (to.underline) codes.push_back(4);
  return codes;
}

}  // namespace

Look LookOf(uint8_t attribute, bool blank) {
  if ((attribute & 0x01) == 0) return kPlainLook;
  Look look;
  look.colour = attribute >> 5;
  look.blink = attribute & 0x02;
  look.reverse = attribute & 0x04;
  look.underline = attribute & 0x08;
  if (blank && BlankIsPlainIn(look)) return kPlainLook;
  return look;
}

std::string SgrChange(std::optional<Look> from, Look to) {
  if (from == to) return "";  // most cells of a run: nothing to build
  std::vector<int> reset = CodesFromPlain(to);
  reset.insert(reset.begin(), 0);
  std::string by_reset = to == kPlainLook ? "\x1b[m" : Sequence(reset);
  if (!from) return by_reset;
  std::vector<int> codes;
  if (from->colour != to.colour) codes.push_back(kColourCode[to.colour]);
  if (from->blink != to.blink) codes.push_back(to.blink ? 5 : 25);
  if (from->reverse != to.reverse) codes.push_back(to.reverse ? 7 : 27);
  if (from->underline != to.underline) codes.push_back(to.underline ? 4 : 24);
  std::string by_change = Sequence(codes);
  return by_change.size() < by_reset.size() ? by_change : by_reset;
}

}  // namespace pc98
