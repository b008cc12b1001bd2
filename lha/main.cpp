// lha, the archiver: the command line as the host gives it to RunArchiver.
#include <string>
#include <vector>

#include "lha/archiver.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  return lha::RunArchiver(words);
}
