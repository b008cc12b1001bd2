#include "outside/run_commands.h"

#include "dialogs/prompts.h"
#include "outside/host_viewers.h"
#include "outside/run_program.h"
#include "startup/lookup_association.h"

namespace zav {
namespace {

constexpr int kTypedCommandLength = 60;

bool RunWith(const ViewerCommand& command, const char* name, int scheme) {
  if (!PutCommandLine(command.text.c_str(), name)) return false;
  RunCommandLine(scheme, command.pause);
  return true;
}

}  // namespace

bool RunTypedCommandLine(int scheme) {
  InputBuffer[0] = '\0';
  CommandLineFile[0] = '\0';
  if (PromptInputRequired(CommandPromptTitle(), kTypedCommandLength) != 0)
    return false;
  RunCommandLine(scheme, 1);
  return true;
}

bool ViewFile(const char* name, int scheme) {
  return RunWith(HostPager(), name, scheme);
}

bool EditFile(const char* name, int scheme) {
  return RunWith(HostEditor(), name, scheme);
}

bool OpenByExtension(const char* name, int scheme) {
  int wait = LookupAssociation(name);
  if (wait == kLookupCancelled) return false;
  RunCommandLine(scheme, wait);
  return true;
}

}  // namespace zav
