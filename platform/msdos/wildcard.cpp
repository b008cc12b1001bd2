#include "platform/msdos/wildcard.h"

#include "platform/msdos/dos_path.h"

namespace dos::host {
namespace {

// Fills form[at, at + width) from text[*i] up to a '.' or the end.
void FillPart(std::string_view text, size_t* i, std::string* form, size_t at,
              size_t width) {
  size_t out = 0;
  while (*i < text.size() && text[*i] != '.') {
    char c = text[*i];
    if (c == '*') {
      while (out < width) (*form)[at + out++] = '?';
    } else if (IsLeadByte(static_cast<uint8_t>(c)) && *i + 1 < text.size()) {
      if (out + 2 <= width) {
        (*form)[at + out++] = c;
        (*form)[at + out++] = text[*i + 1];
      } else {
        out = width;
      }
      ++*i;
    } else if (out < width) {
      (*form)[at + out++] = c;
    }
    ++*i;
  }
}

}  // namespace

std::string FcbForm(std::string_view name) {
  std::string form(11, ' ');
  if (name == "." || name == "..") {
    form.replace(0, name.size(), name);
    return form;
  }
  std::string text = UpperCaseDos(name);
  size_t i = 0;
  FillPart(text, &i, &form, 0, 8);
  if (i < text.size()) {  // at the '.'
    ++i;
    FillPart(text, &i, &form, 8, 3);
  }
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

bool MatchesPattern(std::string_view pattern, std::string_view dos_name) {
  std::string want = FcbForm(pattern);
  std::string have = FcbForm(dos_name);
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i] != '?' && want[i] != have[i]) return false;
  return true;
}

}  // namespace dos::host
