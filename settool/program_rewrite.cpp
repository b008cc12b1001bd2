#include "settool/program_rewrite.h"

#include <algorithm>
#include <vector>

#include "platform/msdos/errors.h"
#include "platform/msdos/files.h"

namespace {

constexpr size_t kCopyChunk = 64 * 1024;

// Writes all the bytes, or answers the error.
int WriteAll(int handle, std::string_view bytes) {
  long written = dos::Write(handle, bytes.data(), bytes.size());
  if (written < 0) return static_cast<int>(written);
  return written == static_cast<long>(bytes.size()) ? 0 : -dos::kWriteFault;
}

// Copies the first `length` bytes of `from` to `to`.
int CopyStart(int from, int to, int64_t length) {
  if (dos::Seek(from, 0, dos::kFromStart) < 0) return -dos::kSeekError;
  std::vector<char> buffer(kCopyChunk);
  while (length > 0) {
    size_t want = static_cast<size_t>(
        std::min<int64_t>(length, static_cast<int64_t>(buffer.size())));
    long got = dos::Read(from, buffer.data(), want);
    if (got < 0) return static_cast<int>(got);
    if (got != static_cast<long>(want)) return -dos::kReadFault;  // it shrank
    if (int result = WriteAll(to, std::string_view(buffer.data(), want));
        result < 0)
      return result;
    length -= got;
  }
  return 0;
}

}  // namespace

int RewriteProgramFile(const char* name, int program, int64_t kept_length,
                       std::string_view window, std::string_view assoc_block) {
  int replacement = dos::BeginReplace(name);
  if (replacement < 0) return replacement;
  int result = CopyStart(program, replacement, kept_length);
  if (result == 0) result = WriteAll(replacement, window);
  if (result == 0) result = WriteAll(replacement, assoc_block);
  if (result < 0) {
    dos::AbortReplace(replacement);
    return result;
  }
  return dos::CommitReplace(replacement);
}
