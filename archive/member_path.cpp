#include "archive/member_path.h"

#include "console/kanji_text.h"

namespace zav {

int NormaliseLevel0Name(char* name, int length) {
  int directory_length = 0;
  for (int at = 0; at < length; ++at) {
    if (IsLeadByte(static_cast<uint8_t>(name[at]))) {
      if (at == length - 1) break;
      ++at;  // the second byte stays as it is
    } else if (name[at] == '\\') {
      name[at] = '/';
      directory_length = at + 1;
    }
  }
  return directory_length;
}

int CountSeparators(char* path, bool replace) {
  int count = 0;
  for (char* at = path; *at != '\0'; ++at) {
    if (static_cast<uint8_t>(*at) == 0xFF) *at = '/';
    if (*at == '/') ++count;
  }
  if (replace && count != 0) {
    for (char* at = path; *at != '\0'; ++at)
      if (*at == '/') *at = static_cast<char>(count);
  }
  return count;
}

void RestoreSeparators(char* path) {
  for (char* at = path; *at != '\0'; ++at)
    if (*at >= 0x01 && *at <= 0x10) *at = '/';
}

}  // namespace zav
