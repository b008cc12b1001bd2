#include "lha/member_match.h"

#include <vector>

#include "lha/member_path.h"
#include "lha/shift_jis_text.h"

namespace lha {
namespace {

std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> out;
  out.reserve(text.size());
  ForEachCharacter(text, [&](std::string_view c) { out.push_back(c); });
  return out;
}

bool SameCharacter(std::string_view a, std::string_view b) {
  return SameNameIgnoringCase(a, b);
}

// Glob matching with "*" and "?" that never cross a "/", backtracking to
// the last "*" only (enough, since "*" cannot match "/").
bool Glob(std::string_view pattern_text, std::string_view text_text) {
  std::vector<std::string_view> pattern = Characters(pattern_text);
  std::vector<std::string_view> text = Characters(text_text);
  size_t p = 0, t = 0;
  size_t star = SIZE_MAX, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == "*") {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && text[t] != "/" &&
               (pattern[p] == "?" || SameCharacter(pattern[p], text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == "/" && text[t] == "/") {
      ++p;
      ++t;
      star = SIZE_MAX;
    } else if (star != SIZE_MAX && text[resume] != "/") {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  return p == pattern.size();
}

}  // namespace

std::string NormalMemberName(std::string_view name) {
  std::string out;
  std::string part;
  auto end_part = [&]() {
    if (part.empty()) return;
    if (!out.empty()) out += '/';
    out += part == "*.*" ? "*" : part;
    part.clear();
  };
  ForEachCharacter(name, [&](std::string_view c) {
    if (c == "\\" || c == "/") {
      end_part();
    } else {
      part.append(c);
    }
  });
  end_part();
  return out;
}

bool MemberMatches(std::string_view normal_name, std::string_view path,
                   bool full_paths) {
  bool whole = full_paths || normal_name.find('/') != std::string_view::npos;
  return Glob(normal_name, whole ? path : FileNamePart(path));
}

bool HasWildcards(std::string_view name) {
  bool found = false;
  ForEachCharacter(name, [&](std::string_view c) {
    if (c == "*" || c == "?") found = true;
  });
  return found;
}

}  // namespace lha
