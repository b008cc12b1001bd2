#include "lha/switches.h"

#include <cctype>

namespace lha {
namespace {

struct SwitchRule {
  char letter;
  int highest;       // largest digit accepted
  bool needs_digit;  // no default value
};

constexpr SwitchRule kRules[] = {
    {'x', 2, false}, {'r', 2, false}, {'a', 1, false}, {'h', 2, true},
    {'z', 2, false}, {'p', 1, false}, {'c', 1, false}, {'n', 2, false},
    {'m', 2, false}, {'o', 7, true},
};

const SwitchRule* RuleOf(char letter) {
  for (const SwitchRule& rule : kRules) {
    if (rule.letter == letter) return &rule;
  }
  return nullptr;
}

void Apply(char letter, int value, Switches* s) {
  switch (letter) {
    case 'x':
      s->directories = value != 0;
      break;
    case 'r':
      s->recursion = value;
      break;
    case 'a':
      s->attributes = value != 0;
      break;
    case 'h':
      s->header_level = value;
      break;
    case 'z':
      s->store = value;
      break;
    case 'p':
      s->full_paths = value != 0;
      break;
    case 'c':
      s->no_time_check = value != 0;
      break;
    case 'n':
      s->quiet = value;
      break;
    case 'm':
      s->no_questions = value != 0;
      break;
    case 'o':
      s->method = value == 6   ? lzh::Method::kLh6
                  : value == 7 ? lzh::Method::kLh7
                               : lzh::Method::kLh5;
      break;
  }
}

}  // namespace

bool ParseSwitches(std::string_view argument, Switches* switches,
                   std::string* error) {
  if (argument.size() < 2 || argument[0] != '-') {
    *error = "no switch letters after \"-\"";
    return false;
  }
  for (size_t i = 1; i < argument.size(); ++i) {
    char letter = static_cast<char>(
        std::tolower(static_cast<unsigned char>(argument[i])));
    const SwitchRule* rule = RuleOf(letter);
    if (rule == nullptr) {
      *error = std::string("unknown switch \"") + argument[i] + "\"";
      return false;
    }
    int value = 1;
    bool has_digit = i + 1 < argument.size() &&
                     std::isdigit(static_cast<unsigned char>(argument[i + 1]));
    if (has_digit) value = argument[++i] - '0';
    bool bad = has_digit ? value > rule->highest : rule->needs_digit;
    if (letter == 'o' && value < 5) bad = true;
    if (bad) {
      *error = std::string("switch \"") + rule->letter + "\" takes " +
               (letter == 'o' ? "5, 6 or 7" : "0 to ") +
               (letter == 'o' ? "" : std::to_string(rule->highest));
      return false;
    }
    Apply(letter, value, switches);
  }
  return true;
}

}  // namespace lha
