// zav: the program entry on the terminal it was started from.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/msdos/host_words.h"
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
  // The command line as MS-DOS would give it: Shift-JIS DOS paths. A word
  // that cannot be converted keeps its "?" and then names nothing.
  std::vector<std::string> words(argv, argv + argc);
  std::vector<const char*> arguments;
  for (int i = 1; i < argc; ++i) dos::DosWordOf(argv[i], &words[i]);
  for (const std::string& word : words) arguments.push_back(word.c_str());
  std::string program = dos::ProgramPath();
  int exit_code =
      zav::RunZav(argc, arguments.data(), program.c_str(), zav::kBrowsers);
  pc98::StopTerminal();
  return exit_code;
}
