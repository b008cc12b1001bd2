#include "lha/response_file.h"

#include <string_view>

#include "lha/shift_jis_text.h"
#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"
#include "platform/sjis.h"

namespace lha {
namespace {

// Whether a line is UTF-8 rather than Shift-JIS. Japanese in UTF-8 is made
// of three-byte sequences, which Shift-JIS names hardly ever form by
// chance (a two-byte one is as likely half-width katakana): a line that is
// UTF-8 and holds one, or is UTF-8 and no Shift-JIS at all, is UTF-8.
bool IsUtf8Line(std::string_view line) {
  if (!sjis::IsUtf8(line)) return false;
  if (!IsShiftJis(line)) return true;
  for (char c : line) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (byte >= 0xE0 && byte <= 0xEF) return true;
  }
  return false;
}

void AddLine(std::string_view line, std::vector<std::string>* names) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return;
  if (IsUtf8Line(line)) {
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
