// A scripted stand-in for the host's child programs, for tests of the
// command lines the program builds, as the headless screen stands in for
// the terminal.
//
//   dos::testing::ScriptedChildren children;   // installed until it goes
//   children.Answer(1);                        // the next child's status
//   ... the code under test runs lha ...
//   EXPECT_EQ(children.Started()[0].argv,
//             (Argv{"lha", "a", "-a1h2z2", "A:\\ARC.LZH", "@..."}));
//
// Every program is found, under its name as given (argv[0] is that name),
// except those declared missing. Each start is recorded with its argument
// vector, its working directory, whether its output was discarded, and the
// contents of every file an "@" argument names (a DOS or host path), read
// when the child starts, as a response file is read. A child answers the
// next scripted answer: a status, or an effect that does what the program
// would do (writes files, ...) and returns its status; with the script
// used up it answers 0. The DOS internal commands are no children: they
// are carried out as ever.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace dos::testing {

struct StartedChild {
  std::vector<std::string> argv;  // UTF-8
  std::string cwd;                // the host working directory
  bool output_discarded = false;
  std::vector<std::string> response_files;  // by "@" argument, in order
};

class ScriptedChildren {
 public:
  using Effect = std::function<int(const StartedChild&)>;

  ScriptedChildren();
  ~ScriptedChildren();  // the host's children again
  ScriptedChildren(const ScriptedChildren&) = delete;
  ScriptedChildren& operator=(const ScriptedChildren&) = delete;

  // The program search finds no program of this name (UTF-8, exact).
  void Missing(const std::string& name) { missing_.insert(name); }
  // The next child answers `status` (-1: it cannot be started).
  void Answer(int status);
  void Answer(Effect effect);

  const std::vector<StartedChild>& Started() const { return started_; }

 private:
  friend class ScriptedLauncher;
  std::set<std::string> missing_;
  std::deque<Effect> answers_;
  std::vector<StartedChild> started_;
};

}  // namespace dos::testing
