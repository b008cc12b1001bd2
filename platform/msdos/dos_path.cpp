#include "platform/msdos/dos_path.h"

namespace dos::host {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDots(std::string_view part) { return part == "." || part == ".."; }

}  // namespace

bool ParseDosPath(std::string_view path, DosPath* out) {
  *out = DosPath();
  if (path.empty()) return false;
  size_t i = 0;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = letter - 'a' + 'A';
    if (letter < 'A' || letter > 'Z') return false;
    out->drive = letter - 'A';
    i = 2;
  }
  if (i < path.size() && IsSeparator(path[i])) out->absolute = true;
  std::string part;
  for (; i < path.size(); ++i) {
    char c = path[i];
    if (IsSeparator(c)) {
      if (!part.empty()) out->parts.push_back(std::move(part));
      part.clear();
      continue;
    }
    part += c;
    if (IsLeadByte(static_cast<uint8_t>(c)) && i + 1 < path.size())
      part += path[++i];
  }
  if (!part.empty()) out->parts.push_back(std::move(part));
  return true;
}

std::string UpperCaseDos(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(out[i]);
    if (IsLeadByte(c)) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

std::string TrimmedPart(std::string_view part) {
  if (IsDots(part)) return std::string(part);
  // A trailing '.' or ' ' cannot be a second byte (those are 40h and up).
  size_t end = part.size();
  while (end > 0 && (part[end - 1] == '.' || part[end - 1] == ' ')) --end;
  return std::string(part.substr(0, end));
}

std::string CanonicalPart(std::string_view part) {
  return UpperCaseDos(TrimmedPart(part));
}

bool IsCreatableName(std::string_view part) {
  if (part.empty() || IsDots(part)) return false;
  for (size_t i = 0; i < part.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(part[i]);
    if (IsLeadByte(c)) {
      if (i + 1 >= part.size()) return false;
      if (!IsTrailByte(static_cast<uint8_t>(part[++i]))) return false;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '*' || c == '?' || c == ':') return false;
  }
  return true;
}

}  // namespace dos::host
