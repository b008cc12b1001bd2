// Where the process services start host programs: the host itself, or a
// scripted stand-in for tests (scripted_children.h), as the display has a
// terminal and a headless back end.
//
// The process services (process.h) work out everything about a child above
// this line: the program search, the argument vector in UTF-8, the shell
// line with its quoting with every file name as its host path, where its
// output goes. A launcher only looks programs up and runs them; the host's
// gives the DOS paths of an argument vector of the program's own their
// host paths as it starts the child (below), so that the stand-in for tests
// sees the command line the program built.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dos {

struct ChildStart {
  std::vector<std::string> argv;  // argv[0] is the program's host path
  std::string cwd;                // the host working directory
  bool output_discarded = false;  // "> NUL": standard output to /dev/null
  // The arguments are DOS words of the program's own (an archiver's line):
  // each absolute DOS path among them ("A:\ARC.LZH", "@A:\WORK\LIST",
  // "A:\DEST\") reaches the child as the host path it names, a trailing
  // backslash as a trailing "/". The short names of long host names are the
  // program's own: a child of its own would number them afresh, and in a
  // folder whose entries changed meanwhile could find another entry.
  bool dos_path_words = false;
};

class ChildLauncher {
 public:
  virtual ~ChildLauncher() = default;

  // The executable file `name` (UTF-8, no "/") in the program's own
  // directory or along PATH (absolute entries only), into *host_path.
  virtual bool FindProgram(const std::string& name, std::string* host_path) = 0;

  // Starts the child with the program's environment (the program's
  // directory leading PATH) and waits for it: the exit status 0-255,
  // 128 + the signal that ended it, or -1 when it cannot be started.
  virtual int Run(const ChildStart& start) = 0;
};

// The launcher in use: the host's unless a test installed another.
// UseChildLauncher(nullptr) goes back to the host's.
ChildLauncher& CurrentChildLauncher();
void UseChildLauncher(std::unique_ptr<ChildLauncher> launcher);

}  // namespace dos
