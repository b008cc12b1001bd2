#include "platform/pc98/terminal_look.h"

#include <vector>

namespace pc98 {
namespace {

// SGR colour codes for the PC-98 colours 0 to 7 (GRB order); white is
// bright white on the black background, else the default foreground (39).
constexpr int kColourCode[8] = {30, 94, 91, 95, 92, 96, 93, 97};
constexpr int kDefaultForeground = 39;
constexpr int kBlackBackground = 40;

bool black_background = false;

int ColourCode(uint8_t colour) {
  return colour == 7 && !black_background ? kDefaultForeground
                                          : kColourCode[colour];
}

std::string Sequence(const std::vector<int>& codes) {
  std::string s = "\x1b[";
  for (size_t i = 0; i < codes.size(); ++i) {
    if (i) s += ';';
    s += std::to_string(codes[i]);
  }
  return s + 'm';
}

// The codes that set `to` after a reset to the terminal's defaults.
std::vector<int> CodesAfterReset(Look to) {
  std::vector<int> codes;
  if (to.colour != 7 || black_background)
    codes.push_back(ColourCode(to.colour));
  if (black_background) codes.push_back(kBlackBackground);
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

void SetBlackBackground(bool on) { black_background = on; }

std::string PlainSgr() { return SgrChange(std::nullopt, kPlainLook); }

std::string SgrChange(std::optional<Look> from, Look to) {
  if (from == to) return "";  // most cells of a run: nothing to build
  std::vector<int> reset = CodesAfterReset(to);
  reset.insert(reset.begin(), 0);
  std::string by_reset = reset.size() == 1 ? "\x1b[m" : Sequence(reset);
  if (!from) return by_reset;
  std::vector<int> codes;
  if (from->colour != to.colour) codes.push_back(ColourCode(to.colour));
  if (from->blink != to.blink) codes.push_back(to.blink ? 5 : 25);
  if (from->reverse != to.reverse) codes.push_back(to.reverse ? 7 : 27);
  if (from->underline != to.underline) codes.push_back(to.underline ? 4 : 24);
  std::string by_change = Sequence(codes);
  return by_change.size() < by_reset.size() ? by_change : by_reset;
}

}  // namespace pc98
