#include "lha/archiver.h"

#include "lha/command_line.h"
#include "lha/delete_members.h"
#include "lha/exit_status.h"
#include "lha/extract.h"
#include "lha/list.h"
#include "lha/output.h"
#include "lha/pack.h"
#include "lha/usage.h"
#include "platform/msdos/host_options.h"

namespace lha {

int RunArchiver(const std::vector<std::string>& words) {
  // --help and --version stand first, where the command would: later
  // words are switches ("-h" is the header level) and names.
  if (!words.empty()) {
    int answered =
        dos::AnswerHostOptions("lha", {words.front()}, UsageText(), kFailed);
    if (answered >= 0) return answered;
  }
  CommandLine command_line;
  std::string error = ParseCommandLine(words, &command_line);
  if (error == "usage") {
    Print(Say::kError, UsageText());
    FlushOutput();
    return kFailed;
  }
  if (!error.empty()) {
    Print(Say::kError, "lha: " + error + " (lha --help shows the usage)\n");
    FlushOutput();
    return kFailed;
  }
  SetQuietLevel(command_line.switches.quiet);
  int status = kFailed;
  switch (command_line.command) {
    case 'a':
    case 'u':
    case 'm':
    case 'f':
      status = PackFiles(command_line);
      break;
    case 'e':
    case 'x':
    case 't':
      status = ExtractMembers(command_line);
      break;
    case 'd':
      status = DeleteMembers(command_line);
      break;
    case 'l':
    case 'v':
      status = ListMembers(command_line);
      break;
  }
  FlushOutput();
  return status;
}

}  // namespace lha
