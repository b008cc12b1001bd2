#include "lha/question.h"

#include <string>

#include "lha/output.h"
#include "platform/msdos/files.h"

namespace lha {

Answer AskToReplace(std::string_view shown_name) {
  Print(Say::kError, "  " + std::string(shown_name) +
                         " exists. Replace it? [Y]es [N]o [A]ll: ");
  FlushOutput();
  std::string line;
  char c;
  long got;
  while ((got = dos::Read(0, &c, 1)) == 1 && c != '\n') line += c;
  if (got != 1 && line.empty()) {
    Print(Say::kError, "\n");
    return Answer::kNone;
  }
  size_t first = line.find_first_not_of(" \t");
  char answer = first == std::string::npos ? 'n' : line[first];
  if (answer == 'y' || answer == 'Y') return Answer::kYes;
  if (answer == 'a' || answer == 'A') return Answer::kAll;
  return Answer::kNo;
}

}  // namespace lha
