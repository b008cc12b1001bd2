// zav: the program entry on the terminal it was started from.
#include <cstdio>
#include <string>

#include "platform/msdos/system.h"
#include "platform/pc98/terminal.h"
#include "startup/main_loop.h"

namespace {

constexpr int kStartFailed = 5;  // a fatal start-up failure

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  if (!pc98::StartTerminal(&error)) {
    std::fprintf(stderr, "zav: %s\n", error.c_str());
    return kStartFailed;
  }
  std::string program = dos::ProgramPath();
  int exit_code = zav::RunZav(argc, argv, program.c_str(), zav::kBrowsers);
  pc98::StopTerminal();
  return exit_code;
}
