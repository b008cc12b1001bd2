// The exit status of lha: 0 only when everything asked for was done.
#pragma once

namespace lha {

enum ExitStatus : int {
  kSuccess = 0,
  // Part of the work was not done: a member failed its check, a name
  // matched nothing, a file could not be read or replaced.
  kSomeFailed = 1,
  // Nothing was done: a bad command line, no archive or a damaged one, an
  // archive that could not be written (the old one is then unchanged).
  kFailed = 2,
};

inline int Worse(int a, int b) { return a > b ? a : b; }

}  // namespace lha
