#include "platform/msdos/host_words.h"

#include <sys/stat.h>

#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace dos {
namespace {

bool ShiftJisOf(std::string_view word, std::string* out) {
  if (!sjis::IsUtf8(word)) {
    *out = std::string(word);
    return true;
  }
  bool ok = true;
  *out = sjis::FromUtf8(word, &ok);
  return ok;
}

bool Exists(const std::string& host_path) {
  struct stat st;
  return lstat(host_path.c_str(), &st) == 0;
}

}  // namespace

bool DosWordOf(std::string_view host_word, std::string* dos_word) {
  if (host_word.empty() || host_word[0] != '/')
    return ShiftJisOf(host_word, dos_word);
  std::string host(host_word);
  bool trailing_separator = host.size() > 1 && host.back() == '/';
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  // The last part as typed, unless it names something that exists.
  std::string last;
  size_t slash = host.rfind('/');
  if (host.size() > 1 && !Exists(host) && !trailing_separator) {
    last = host.substr(slash + 1);
    host.erase(slash == 0 ? 1 : slash);
  }
  if (DosPathOf(host, dos_word) != 0) return false;
  if (!last.empty() || trailing_separator) {
    if (dos_word->back() != '\\') *dos_word += '\\';
  }
  std::string last_dos;
  bool ok = ShiftJisOf(last, &last_dos);
  *dos_word += last_dos;
  return ok;
}

}  // namespace dos
