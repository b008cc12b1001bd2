// What `zav --help` prints: the command line, the screen in a few lines,
// the environment and the exit codes, in English.
#pragma once

namespace zav {

const char* UsageText();

}  // namespace zav
