#include "platform/msdos/shell_words.h"

#include "platform/msdos/drives.h"
#include "platform/sjis.h"

namespace dos::host {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the last occurrence of `word` as a blank-separated word starts, or
// npos. Blanks are never part of a double-byte character, so a match that
// starts after a blank starts on a character.
size_t LastWord(std::string_view line, std::string_view word) {
  if (word.empty()) return std::string_view::npos;
  for (size_t at = line.rfind(word); at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : line.rfind(word, at - 1)) {
    size_t end = at + word.size();
    if ((at == 0 || IsBlank(line[at - 1])) &&
        (end == line.size() || IsBlank(line[end])))
      return at;
  }
  return std::string_view::npos;
}

bool IsRelative(std::string_view dos_path) {
  return dos_path.find('\\') == std::string_view::npos &&
         !(dos_path.size() >= 2 && dos_path[1] == ':');
}

// The host form of the file's DOS path, as the shell's word.
std::string HostWord(std::string_view dos_path, bool first) {
  std::string host;
  std::string text(dos_path);
  if (HostPath(text.c_str(), &host) != 0) host = sjis::ToUtf8(dos_path);
  if (IsRelative(dos_path)) {
    // The entry in the current directory, by its host name.
    size_t slash = host.rfind('/');
    if (slash != std::string::npos) host.erase(0, slash + 1);
    if (first || host.empty() || host[0] == '-') host = "./" + host;
  }
  return ShellQuoted(host);
}

}  // namespace

std::string ShellQuoted(std::string_view bytes) {
  std::string out = "'";
  for (char c : bytes) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
  return out;
}

std::string ShellLineNaming(std::string_view line, std::string_view file_name) {
  size_t at = LastWord(line, file_name);
  if (at == std::string_view::npos) return sjis::ToUtf8(line);
  bool first = true;
  for (size_t i = 0; i < at; ++i) first = first && IsBlank(line[i]);
  return sjis::ToUtf8(line.substr(0, at)) + HostWord(file_name, first) +
         sjis::ToUtf8(line.substr(at + file_name.size()));
}

}  // namespace dos::host
