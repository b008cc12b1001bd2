// zav: the program entry on the terminal it was started from.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/msdos/host_options.h"
#include "platform/msdos/host_words.h"
#include "platform/msdos/system.h"
#include "platform/pc98/terminal.h"
#include "startup/main_loop.h"
#include "startup/usage.h"

namespace {

constexpr int kStartFailed = 5;  // a fatal start-up failure
constexpr int kBadOption = 2;

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered before the terminal is touched.
  std::vector<std::string_view> given(argv + 1, argv + argc);
  int answered =
      dos::AnswerHostOptions("zav", given, zav::UsageText(), kBadOption);
  if (answered >= 0) return answered;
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
