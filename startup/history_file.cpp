#include "startup/history_file.h"

#include <cstring>

#include "console/history.h"
#include "console/kanji_text.h"
#include "platform/msdos/files.h"

namespace zav {
namespace {

constexpr char kHistoryName[] = "ZAVHIST.DAT";
constexpr size_t kReadLimit = 1024;

bool EndsLine(char b) { return b == '\r' || b == '\n' || b == 0x1A; }

}  // namespace

std::string HistoryPath(const char* program_path) {
  int directory = FindLastChar(program_path, '\\');
  return std::string(program_path, directory) + kHistoryName;
}

void HistoryLoad(const char* program_path) {
  HistoryClear();
  std::string path = HistoryPath(program_path);
  int handle = dos::Open(path.c_str(), dos::kReadOnly);
  if (handle < 0) return;
  // A line feed in front of the first byte and a NUL behind the last.
  char buffer[1 + kReadLimit + 1];
  long got = dos::Read(handle, buffer + 1, kReadLimit);
  dos::Close(handle);
  if (got < 0) got = 0;
  buffer[0] = '\n';
  buffer[got + 1] = '\0';
  // Backwards, so the first line is handed over last and ends up newest.
  bool line_has_text = false;
  for (long i = got; i >= 0; --i) {
    if (i > 0 && !EndsLine(buffer[i])) {
      line_has_text = true;
      continue;
    }
    if (line_has_text) HistoryAdd(buffer + i + 1);
    line_has_text = false;
    buffer[i] = '\0';
  }
}

void HistorySave(const char* program_path) {
  std::string path = HistoryPath(program_path);
  // Written beside the old file, which it replaces only once complete: a
  // full disk (or a file-size limit) keeps the old history.
  int handle = dos::BeginReplace(path.c_str());
  if (handle < 0) return;
  char entry[kHistoryTextLimit];
  for (int n = 1; HistoryGet(n, entry); ++n) {
    dos::Write(handle, entry, std::strlen(entry));
    dos::Write(handle, "\r\n", 2);
  }
  dos::CommitReplace(handle);  // abandoned when a write fell short
}

}  // namespace zav
