// Tests of what a user without the powers of root meets (folders that
// cannot be read or written): as root every folder can be read and
// written, so such a check runs in a child process that becomes "nobody".
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace dos::testing {

// Runs `check` without root's powers and expects it to answer true.
inline void WithoutPrivileges(const std::function<bool()>& check) {
  if (geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  pid_t child = fork();
  if (child == 0) {
    bool ok = setgid(65534) == 0 && setuid(65534) == 0 && check();
    _exit(ok ? 0 : 1);
  }
  int status;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace dos::testing
