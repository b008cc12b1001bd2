#include "lha/member_match.h"

#include "lha/member_path.h"
#include "lha/shift_jis_text.h"

namespace lha {
namespace {

// The character that starts at text[i]; empty at the end.
std::string_view CharacterAt(std::string_view text, size_t i) {
  return i < text.size() ? text.substr(i, CharacterLength(text, i))
                         : std::string_view();
}

// Glob matching with "*" and "?" that never cross a "/", backtracking to
// the last "*" only (enough, since "*" cannot match "/"). It steps through
// both texts in place: a selection tries every name on every member.
bool Glob(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t star = SIZE_MAX, resume = 0;
  while (t < text.size()) {
    std::string_view wanted = CharacterAt(pattern, p);
    std::string_view here = CharacterAt(text, t);
    if (wanted == "*") {
      star = p++;
      resume = t;
    } else if (!wanted.empty() && here != "/" &&
               (wanted == "?" || SameNameIgnoringCase(wanted, here))) {
      p += wanted.size();
      t += here.size();
    } else if (wanted == "/" && here == "/") {
      ++p;
      ++t;
      star = SIZE_MAX;
    } else if (star != SIZE_MAX && CharacterAt(text, resume) != "/") {
      p = star + 1;
      resume += CharacterAt(text, resume).size();
      t = resume;
    } else {
      return false;
    }
  }
  while (CharacterAt(pattern, p) == "*") ++p;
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
