#include "platform/msdos/wildcard.h"

#include <cstring>

#include "platform/msdos/dos_path.h"

namespace dos::host {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Fills form[at, at + width) from text[*i] up to a '.' or the end, letters
// upper-cased.
void FillPart(std::string_view text, size_t* i, char* form, size_t at,
              size_t width) {
  size_t out = 0;
  while (*i < text.size() && text[*i] != '.') {
    char c = text[*i];
    if (c == '*') {
      while (out < width) form[at + out++] = '?';
    } else if (IsLeadByte(static_cast<uint8_t>(c)) && *i + 1 < text.size()) {
      if (out + 2 <= width) {
        form[at + out++] = c;
        form[at + out++] = text[*i + 1];
      } else {
        out = width;
      }
      ++*i;
    } else if (out < width) {
      form[at + out++] = Upper(c);
    }
    ++*i;
  }
}

void FillForm(std::string_view name, char form[kFcbFormBytes]) {
  std::memset(form, ' ', kFcbFormBytes);
  if (name == "." || name == "..") {
    std::memcpy(form, name.data(), name.size());
    return;
  }
  size_t i = 0;
  FillPart(name, &i, form, 0, 8);
  if (i < name.size()) {  // at the '.'
    ++i;
    FillPart(name, &i, form, 8, 3);
  }
}

}  // namespace

std::string FcbForm(std::string_view name) {
  std::string form(kFcbFormBytes, ' ');
  FillForm(name, form.data());
  return form;
}

bool HasWildcards(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (IsLeadByte(static_cast<uint8_t>(pattern[i]))) {
      ++i;
    } else if (pattern[i] == '*' || pattern[i] == '?') {
      return true;
    }
  }
  return false;
}

FcbPattern::FcbPattern(std::string_view pattern) { FillForm(pattern, form_); }

bool FcbPattern::Matches(std::string_view dos_name) const {
  char have[kFcbFormBytes];
  FillForm(dos_name, have);
  for (size_t i = 0; i < kFcbFormBytes; ++i)
    if (form_[i] != '?' && form_[i] != have[i]) return false;
  return true;
}

bool MatchesPattern(std::string_view pattern, std::string_view dos_name) {
  return FcbPattern(pattern).Matches(dos_name);
}

}  // namespace dos::host
