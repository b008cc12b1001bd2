#include "outside/response_file.h"

#include "outside/work_files.h"

namespace zav {

void AddResponseLine(std::string* lines, std::string_view text) {
  lines->append(text);
  lines->append("\r\n");
}

bool WriteResponseFile(std::string_view lines) {
  return WriteWorkFile(kResponseFileName, lines);
}

std::string ResponseFileArgument() {
  return "@" + WorkFilePath(kResponseFileName);
}

void DeleteResponseFile() { DeleteWorkFile(kResponseFileName); }

}  // namespace zav
