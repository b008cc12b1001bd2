// The options every program of the system answers besides its MS-DOS
// command line, as users of any Linux program expect them: --help (or -h)
// and --version. They are told apart from DOS words by their "--" (DOS
// switches and paths never start so); any other word starting with "--"
// is an option the program does not know.
#pragma once

#include <string_view>
#include <vector>

namespace dos {

enum class HostOption { kNone, kHelp, kVersion, kUnknown };

HostOption HostOptionOf(std::string_view word);

// The version the programs report (the settings block of zav carries the
// same text).
inline constexpr std::string_view kProgramVersion = "5.00";

// Looks through `words` in order: --help prints `usage` and --version
// "PROGRAM 5.00" on the standard output (status 0); an unknown option gets
// one line on the error output naming it and --help (status
// `bad_status`). Returns -1 when no word is such an option.
int AnswerHostOptions(std::string_view program,
                      const std::vector<std::string_view>& words,
                      std::string_view usage, int bad_status);

}  // namespace dos
