// The archiver's entry: one command line in, the exit status out.
#pragma once

#include <string>
#include <vector>

namespace lha {

// Runs the command the words (the arguments after the program name, as
// the host gives them) describe, writing its report to standard output.
// Answers the exit status (exit_status.h).
int RunArchiver(const std::vector<std::string>& words);

}  // namespace lha
