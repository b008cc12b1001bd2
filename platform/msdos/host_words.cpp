#include "platform/msdos/host_words.h"

#include <sys/stat.h>

#include <vector>

#include "platform/msdos/drive_map.h"
#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace dos {
namespace {

bool Exists(const std::string& host_path) {
  struct stat st;
  return lstat(host_path.c_str(), &st) == 0;
}

// The DOS path of a host path, absolute or relative to the working
// directory.
bool DosPathOfHostWord(std::string_view host_word, std::string* dos_path) {
  std::string host(host_word);
  bool trailing_separator = host.size() > 1 && host.back() == '/';
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  // The last part as typed, unless it names something that exists.
  std::string last;
  if (host != "/" && !Exists(host)) {
    size_t slash = host.rfind('/');
    last = host.substr(slash == std::string::npos ? 0 : slash + 1);
    host.erase(slash == std::string::npos ? 0 : slash == 0 ? 1 : slash);
    if (host.empty()) host = ".";
  }
  if (DosPathOf(host, dos_path) != 0) return false;
  if (!last.empty() || trailing_separator) {
    if (dos_path->back() != '\\') *dos_path += '\\';
  }
  std::string last_dos;
  bool ok = DosTextOf(last, &last_dos);
  *dos_path += last_dos;
  if (!last.empty() && trailing_separator) *dos_path += '\\';
  return ok;
}

}  // namespace

bool DosTextOf(std::string_view host_word, std::string* dos_text) {
  if (!sjis::IsUtf8(host_word)) {
    *dos_text = std::string(host_word);
    return true;
  }
  bool ok = true;
  *dos_text = sjis::FromUtf8(host_word, &ok);
  return ok;
}

bool LiesOnNoDrive(std::string_view host_word) {
  std::string spelled;
  bool host_path = (!host_word.empty() && host_word[0] == '/') ||
                   !DosTextOf(host_word, &spelled);
  std::vector<std::string> parts;
  return host_path &&
         host::DriveHolding(host::NormalHostPath(std::string(host_word)),
                            &parts) < 0;
}

bool DosWordOf(std::string_view host_word, std::string* dos_word) {
  if (!host_word.empty() && host_word[0] == '/')
    return DosPathOfHostWord(host_word, dos_word);
  if (DosTextOf(host_word, dos_word)) return true;
  std::string as_typed = *dos_word;
  if (DosPathOfHostWord(host_word, dos_word)) return true;
  *dos_word = as_typed;
  return false;
}

}  // namespace dos
