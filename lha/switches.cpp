/*
 * Parses one combined switch argument by looking up each letter in a table of rules. ParseSwitches
 * reads a letter and an optional digit, checks the digit against the rule and calls the rule's
 * function to write the value. Switches ahead of a bad one stay applied when it returns false.
 */
#include "lha/switches.h"

#include <cctype>

namespace lha {
namespace {

struct SwitchRule {
  char letter;
  int highest;       // largest digit accepted
  bool needs_digit;  // no default value
  void (*apply)(int value, Switches* switches);
};

// ParseSwitches lets only 5, 6 and 7 through, so the last branch stands for 5.
lzh::Method MethodOf(int digit) {
  return digit == 6   ? lzh::Method::kLh6
         : digit == 7 ? lzh::Method::kLh7
                      : lzh::Method::kLh5;
}

constexpr SwitchRule kRules[] = {
    {'x', 2, false, [](int v, Switches* s) { s->directories = v != 0; }},
    {'r', 2, false, [](int v, Switches* s) { s->recursion = v; }},
    {'a', 1, false, [](int v, Switches* s) { s->attributes = v != 0; }},
    {'h', 2, true, [](int v, Switches* s) { s->header_level = v; }},
    {'z', 2, false, [](int v, Switches* s) { s->store = v; }},
    {'p', 1, false, [](int v, Switches* s) { s->full_paths = v != 0; }},
    {'c', 1, false, [](int v, Switches* s) { s->no_time_check = v != 0; }},
    {'n', 2, false, [](int v, Switches* s) { s->quiet = v; }},
    {'m', 2, false, [](int v, Switches* s) { s->no_questions = v != 0; }},
    {'o', 7, true, [](int v, Switches* s) { s->method = MethodOf(v); }},
};

const SwitchRule* RuleOf(char letter) {
  for (const SwitchRule& rule : kRules) {
    if (rule.letter == letter) return &rule;
  }
  return nullptr;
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
    // Takes the digit along with its letter. Only one is taken: in "-r12" the 1 belongs to r, and
    // the 2 is then refused as an unknown switch.
    if (has_digit) value = argument[++i] - '0';
    bool bad = has_digit ? value > rule->highest : rule->needs_digit;
    // The table holds only an upper limit, so the lower limit of o is tested here.
    if (letter == 'o' && value < 5) bad = true;
    if (bad) {
      *error = std::string("switch \"") + rule->letter + "\" takes " +
               (letter == 'o' ? "5, 6 or 7" : "0 to ") +
               (letter == 'o' ? "" : std::to_string(rule->highest));
      return false;
    }
    rule->apply(value, switches);
  }
  return true;
}

}  // namespace lha
