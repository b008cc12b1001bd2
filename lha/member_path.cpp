#include "lha/member_path.h"

#include <algorithm>

#include "lha/shift_jis_text.h"
#include "platform/sjis.h"

namespace lha {
namespace {

bool HasHighBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

bool ForbiddenInName(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F || byte == '"' || byte == '*' ||
         byte == ':' || byte == '<' || byte == '>' || byte == '?' ||
         byte == '|' || byte == '\\';
}

bool IsSingleCharacter(uint8_t byte) {
  return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF);
}

std::string CleanPart(std::string_view part) {
  std::string out;
  ForEachCharacter(part, [&](std::string_view character) {
    uint8_t byte = static_cast<uint8_t>(character[0]);
    bool keep = character.size() == 2 ||
                (IsSingleCharacter(byte) && !ForbiddenInName(byte));
    if (keep) {
      out.append(character);
    } else {
      out += '_';
    }
  });
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) {
    out.pop_back();
  }
  return out;
}

}  // namespace

std::string MemberPathText(const lzh::MemberHeader& header) {
  const std::string& stored = header.path;
  if (!HasHighBytes(stored)) return stored;
  bool utf8 = sjis::IsUtf8(stored);
  if (utf8 && (header.os_id == lzh::kOsUnix || !IsShiftJis(stored))) {
    return sjis::FromUtf8(stored);
  }
  return stored;
}

std::string_view FileNamePart(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SafeParts(std::string_view member_path, std::vector<std::string>* parts) {
  parts->clear();
  std::string_view rest = member_path;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') ||
       (rest[0] >= 'a' && rest[0] <= 'z'))) {
    rest.remove_prefix(2);
  }
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view()
                                           : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    std::string clean = CleanPart(part);
    bool dots_only = part.find_first_not_of(". ") == std::string_view::npos;
    if (part == ".." || (dots_only && part.find("..") != part.npos)) {
      parts->clear();
      return false;
    }
    if (clean.empty()) {
      if (dots_only) continue;  // ". " and the like: "." to MS-DOS
      clean = "_";
    }
    parts->push_back(clean);
  }
  return !parts->empty();
}

}  // namespace lha
