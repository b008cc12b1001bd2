// The real lha behind the scripted children of the shell's tests: the
// shell's logic runs on the headless screen with its child programs
// recorded (platform/msdos/scripted_children.h), and a recorded start of
// the archiver runs the real binary with exactly the arguments and working
// directory the shell gave it. Its drives are the test's (ZAV_DRIVES), its
// output is kept for the test instead of reaching the terminal.
//
//   RealLha lha({{'T', drive.root()}});
//   children.Answer(lha.Effect());   // the next child is the real lha
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/msdos/scripted_children.h"

namespace zav_test {

class RealLha {
 public:
  explicit RealLha(std::vector<std::pair<char, std::string>> drives) {
    for (const auto& [letter, folder] : drives) {
      if (!drives_.empty()) drives_ += ';';
      drives_ += std::string(1, letter) + ":=" + folder;
    }
  }

  // Runs lha with the arguments in `cwd`; its exit status.
  int Run(const std::vector<std::string>& arguments, const std::string& cwd) {
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      close(out[1]);
      int in = open("/dev/null", O_RDONLY);
      dup2(in, 0);
      if (chdir(cwd.c_str()) != 0) _exit(127);
      setenv("ZAV_DRIVES", drives_.c_str(), 1);
      std::vector<char*> argv = {const_cast<char*>(LHA_BINARY)};
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(LHA_BINARY, argv.data());
      _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
      output_.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // What a scripted child answers: the real lha run as it was started.
  dos::testing::ScriptedChildren::Effect Effect() {
    return [this](const dos::testing::StartedChild& started) {
      return Run({started.argv.begin() + 1, started.argv.end()}, started.cwd);
    };
  }

  // Everything lha wrote, all runs together.
  const std::string& Output() const { return output_; }

 private:
  std::string drives_;
  std::string output_;
};

}  // namespace zav_test
