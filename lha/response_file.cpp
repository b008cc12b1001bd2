#include "lha/response_file.h"

#include <string_view>

#include "lha/shift_jis_text.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace lha {
namespace {

void AddLine(std::string_view line, std::vector<std::string>* names) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return;
  if (!IsShiftJis(line) && sjis::IsUtf8(line)) {
    names->push_back(sjis::FromUtf8(line));
  } else {
    names->emplace_back(line);
  }
}

}  // namespace

int ReadResponseFile(const std::string& dos_path,
                     std::vector<std::string>* names) {
  int handle = dos::Open(dos_path.c_str(), dos::kReadOnly);
  if (handle < 0) return handle;
  std::string text;
  char chunk[16384];
  long got;
  while ((got = dos::Read(handle, chunk, sizeof chunk)) > 0) {
    text.append(chunk, static_cast<size_t>(got));
  }
  dos::Close(handle);
  if (got < 0) return static_cast<int>(got);
  size_t eof = text.find('\x1A');
  if (eof != std::string::npos) text.resize(eof);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    AddLine(std::string_view(text).substr(start, end - start), names);
    start = end + 1;
  }
  return 0;
}

}  // namespace lha
