#include "outside/host_viewers.h"

#include <initializer_list>
#include <string_view>

#include "platform/msdos/process.h"
#include "startup/environment.h"

namespace zav {
namespace {

std::string_view FirstWord(std::string_view command) {
  size_t start = command.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  size_t end = command.find(' ', start);
  return command.substr(start, end == std::string_view::npos ? end
                                                             : end - start);
}

bool SameLetters(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i] >= 'a' && word[i] <= 'z' ? word[i] - 32 : word[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// A program's name or path, nothing a shell would read otherwise.
bool IsPlainProgram(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                 (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' ||
                 c == '+' || c == '/' || c == '\\' || c == ':' ||
                 static_cast<unsigned char>(c) >= 0x80;
    if (!plain) return false;
  }
  return true;
}

bool Exists(std::string_view program) {
  std::string found;
  return dos::FindProgram(program, &found) == 0;
}

ViewerCommand OnThisHost(const char* command, bool type_is_internal,
                         std::initializer_list<const char*> instead) {
  std::string_view program = FirstWord(command);
  bool internal_type = type_is_internal && SameLetters(program, "TYPE");
  if (!internal_type && !program.empty() &&
      (!IsPlainProgram(program) || Exists(program)))
    return {command, 0};
  for (const char* other : instead)
    if (Exists(other)) return {other, 0};
  // An empty command would run the file itself.
  return {program.empty() ? "type" : command, 1};
}

}  // namespace

ViewerCommand HostPager() {
  return OnThisHost(PagerCommand, true, {"less", "more"});
}

ViewerCommand HostEditor() {
  return OnThisHost(EditorCommand, false, {"editor", "vi"});
}

}  // namespace zav
