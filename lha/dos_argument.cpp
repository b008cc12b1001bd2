#include "lha/dos_argument.h"

#include "lha/shift_jis_text.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace lha {

bool ShiftJisOf(std::string_view word, std::string* out) {
  if (!sjis::IsUtf8(word)) {
    *out = std::string(word);
    return true;
  }
  bool ok = true;
  *out = sjis::FromUtf8(word, &ok);
  return ok;
}

bool NamesDirectory(std::string_view dos_text) {
  if (dos_text.size() == 2 && dos_text[1] == ':') return true;
  bool separator_last = false;
  ForEachCharacter(dos_text, [&](std::string_view character) {
    separator_last = character == "\\" || character == "/";
  });
  return separator_last;
}

bool DosPathOfWord(std::string_view word, std::string* dos_path) {
  std::string spelled;
  bool spelled_ok = ShiftJisOf(word, &spelled);
  bool directory = NamesDirectory(spelled);
  if (!word.empty() && word[0] != '/' && spelled_ok) {
    *dos_path = spelled;
    return true;
  }
  std::string host(word);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  // The folder by its DOS path; the last part as written, when Shift-JIS
  // can spell it: it finds the long name it names, and a file made under
  // it (a new archive) gets that name rather than an 8.3 alias.
  size_t slash = host.rfind('/');
  std::string last;
  if (slash != std::string::npos && slash + 1 < host.size() &&
      ShiftJisOf(host.substr(slash + 1), &last) && last != "." &&
      last != "..") {
    std::string folder = slash == 0 ? "/" : host.substr(0, slash);
    if (dos::DosPathOf(folder, dos_path) != 0) return false;
    if (!NamesDirectory(*dos_path)) *dos_path += '\\';
    *dos_path += last;
  } else if (dos::DosPathOf(host, dos_path) != 0) {
    return false;
  }
  if (directory && !NamesDirectory(*dos_path)) *dos_path += '\\';
  return true;
}

}  // namespace lha
