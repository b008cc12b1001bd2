// zav_tail: writes the tail that the build appends to zav's program file
// (the built-in settings block, "<WORK2>  ", the shipped associations) to
// standard output.
#include <cstdio>
#include <string>

#include "startup/program_tail.h"

int main() {
  std::string tail = zav::ShippedProgramTail();
  bool written =
      std::fwrite(tail.data(), 1, tail.size(), stdout) == tail.size() &&
      std::fflush(stdout) == 0;
  return written ? 0 : 1;
}
