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
  // Most names are plain ASCII that needs nothing done.
  bool plain = !part.empty() && part.back() != '.' && part.back() != ' ' &&
               std::all_of(part.begin(), part.end(), [](char c) {
                 uint8_t byte = static_cast<uint8_t>(c);
                 return byte < 0x80 && !ForbiddenInName(byte);
               });
  if (plain) return std::string(part);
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

bool IsEucByte(uint8_t byte) { return byte >= 0xA1 && byte <= 0xFE; }

// EUC-JP, as Japanese Unix systems wrote names: ASCII; JIS X 0208 as two
// bytes A1h-FEh; half-width katakana as 8Eh and its byte; JIS X 0212 as
// 8Fh and two bytes.
bool IsEucJp(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    size_t rest = text.size() - i;
    auto at = [&](size_t k) { return static_cast<uint8_t>(text[i + k]); };
    if (byte < 0x80) {
      i += 1;
    } else if (byte == 0x8E && rest >= 2 && at(1) >= 0xA1 && at(1) <= 0xDF) {
      i += 2;
    } else if (byte == 0x8F && rest >= 3 && IsEucByte(at(1)) &&
               IsEucByte(at(2))) {
      i += 3;
    } else if (IsEucByte(byte) && rest >= 2 && IsEucByte(at(1))) {
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// The Shift-JIS form of EUC-JP text; JIS X 0212, which code page 932 does
// not hold, reads as "?".
std::string ShiftJisOfEucJp(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      i += 1;
    } else if (byte == 0x8E) {
      out += text[i + 1];
      i += 2;
    } else if (byte == 0x8F) {
      out += '?';
      i += 3;
    } else {
      uint8_t lead, trail;
      sjis::FromJis(
          static_cast<uint16_t>((byte & 0x7F) << 8 |
                                (static_cast<uint8_t>(text[i + 1]) & 0x7F)),
          &lead, &trail);
      out += static_cast<char>(lead);
      out += static_cast<char>(trail);
      i += 2;
    }
  }
  return out;
}

}  // namespace

std::string MemberPathText(const lzh::MemberHeader& header) {
  if (!header.unicode_path.empty() && header.link_target.empty()) {
    return sjis::FromUtf8(header.unicode_path);
  }
  const std::string& stored = header.path;
  if (!HasHighBytes(stored)) return stored;
  bool utf8 = sjis::IsUtf8(stored);
  if (utf8 && (header.os_id == lzh::kOsUnix || !IsShiftJis(stored))) {
    return sjis::FromUtf8(stored);
  }
  if (!utf8 && IsEucJp(stored)) {
    bool readable = false;  // as code page 932: every character assigned
    sjis::ToUtf8(stored, &readable);
    if (!readable) return ShiftJisOfEucJp(stored);
  }
  return stored;
}

std::string_view FileNamePart(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsPlainPath(std::string_view member_path) {
  if (member_path.empty() || member_path.front() == '/' ||
      member_path.back() == '/') {
    return false;
  }
  char before = '/';
  for (char c : member_path) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (c == '/') {
      if (before == '/' || before == '.' || before == ' ') return false;
    } else if (byte >= 0x80 || ForbiddenInName(byte)) {
      return false;
    }
    before = c;
  }
  return before != '.' && before != ' ';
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
