#include "platform/msdos/process.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/msdos/child_launcher.h"
#include "platform/msdos/dos_commands.h"
#include "platform/msdos/drives.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/shell_words.h"
#include "platform/pc98/display.h"
#include "platform/pc98/terminal_handover.h"
#include "platform/sjis.h"

namespace dos {
namespace {

constexpr const char* kDefaultShell = "/bin/sh";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string HostWorkingDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Runs the child with the terminal handed over.
int Launch(ChildStart start) {
  start.cwd = HostWorkingDirectory();
  pc98::GiveTerminalToChild();
  int status = CurrentChildLauncher().Run(start);
  pc98::TakeTerminalBack();
  return status;
}

// The shell of COMSPEC, else /bin/sh; false when COMSPEC names nothing
// that can be started.
bool FindShell(std::string* host_path) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec == nullptr || *comspec == '\0') {
    *host_path = kDefaultShell;
    return true;
  }
  return FindProgram(sjis::FromUtf8(comspec), host_path) == 0;
}

int RunShell(const std::string& utf8_line) {
  ChildStart start;
  std::string shell;
  if (!FindShell(&shell)) return -1;
  start.argv = {shell, "-c", utf8_line};
  return Launch(start) < 0 ? -1 : 0;
}

}  // namespace

int FindProgram(std::string_view name, std::string* host_path) {
  name = Trimmed(name);
  host_path->clear();
  if (name.empty()) return -kFileNotFound;
  std::string utf8 = sjis::ToUtf8(name);
  std::string found;
  if (utf8.find('/') != std::string::npos) {
    found = utf8;  // a host path
  } else if (name.find('\\') != std::string_view::npos ||
             (name.size() >= 2 && name[1] == ':')) {
    if (HostPath(std::string(name).c_str(), &found) != 0) return -kFileNotFound;
  } else {
    ChildLauncher& launcher = CurrentChildLauncher();
    if (launcher.FindProgram(utf8, host_path) ||
        launcher.FindProgram(LowerCase(utf8), host_path))
      return 0;
    return -kFileNotFound;
  }
  if (access(found.c_str(), X_OK) != 0) return -kFileNotFound;
  *host_path = found;
  return 0;
}

int RunProgram(std::string_view program,
               const std::vector<std::string>& arguments) {
  ChildStart start;
  std::string host_path;
  if (FindProgram(program, &host_path) != 0) return -1;
  start.argv.push_back(host_path);
  for (const std::string& argument : arguments)
    start.argv.push_back(sjis::ToUtf8(argument));
  start.dos_path_words = true;
  return Launch(start);
}

int RunTypedCommand(std::string_view line) {
  return RunShell(sjis::ToUtf8(line));
}

int RunCommandWithFile(std::string_view line, std::string_view file_name) {
  if (host::IsDosInternalCommand(host::FirstWord(line))) return RunDosCommand(line);
  return RunShell(host::ShellLineNaming(line, file_name));
}

int RunDosCommand(std::string_view line, int* status) {
  int ignored;
  if (status == nullptr) status = &ignored;
  host::DosCommand command;
  if (!host::ParseDosCommand(line, &command)) return -1;
  bool internal = host::IsDosInternalCommand(command.words[0]);
  if (internal && host::IsDosCopy(command.words[0])) {
    // A line or two through the console, as the program's own output: the
    // terminal stays the program's (a copy of many files runs COPY for
    // each, and handing the terminal over and back costs more than a file).
    *status = host::RunDosInternalCommand(command);
    return 0;
  }
  std::string host_path;
  if (internal || FindProgram(command.words[0], &host_path) != 0) {
    // Carried out here, the output written as a child's would be.
    pc98::GiveTerminalToChild();
    pc98::ForgetDisplay();
    if (internal) {
      *status = host::RunDosInternalCommand(command);
    } else {
      host::ReportBadCommand();
      *status = 1;
    }
    pc98::TakeTerminalBack();
    return 0;
  }
  ChildStart start;
  start.argv.push_back(host_path);
  for (size_t i = 1; i < command.words.size(); ++i)
    start.argv.push_back(sjis::ToUtf8(command.words[i]));
  start.output_discarded = command.output_discarded;
  start.dos_path_words = true;
  *status = Launch(start);
  return 0;
}

}  // namespace dos
