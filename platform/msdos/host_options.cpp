#include "platform/msdos/host_options.h"

#include <cstdio>
#include <string>

namespace dos {

HostOption HostOptionOf(std::string_view word) {
  if (word == "--help" || word == "-h") return HostOption::kHelp;
  if (word == "--version") return HostOption::kVersion;
  if (word.substr(0, 2) == "--") return HostOption::kUnknown;
  return HostOption::kNone;
}

int AnswerHostOptions(std::string_view program,
                      const std::vector<std::string_view>& words,
                      std::string_view usage, int bad_status) {
  for (std::string_view word : words) {
    std::string line;
    switch (HostOptionOf(word)) {
      case HostOption::kHelp:
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
      case HostOption::kVersion:
        line = std::string(program) + " " + std::string(kProgramVersion) + "\n";
        std::fputs(line.c_str(), stdout);
        return 0;
      case HostOption::kUnknown:
        line = std::string(program) + ": unknown option " + std::string(word) +
               " (" + std::string(program) + " --help tells more)\n";
        std::fputs(line.c_str(), stderr);
        return bad_status;
      case HostOption::kNone:
        break;
    }
  }
  return -1;
}

}  // namespace dos
