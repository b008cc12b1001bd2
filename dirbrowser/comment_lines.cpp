#include "dirbrowser/comment_lines.h"

#include "platform/msdos/files.h"

namespace zav {
namespace {

bool EndsLine(char c) { return c == '\n' || c == '\r' || c == 0x1A; }

}  // namespace

bool CommentLineReader::Next(const char** line, size_t* length) {
  size_t used = 0;
  bool any = false;  // a byte of this line (its end included) was read
  for (;;) {
    if (chunk_used_ == chunk_filled_) {
      long got = ended_ ? 0 : dos::Read(handle_, chunk_, sizeof chunk_);
      if (got <= 0) {
        ended_ = true;
        if (!any) return false;
        break;  // the last line, without an end byte
      }
      chunk_used_ = 0;
      chunk_filled_ = static_cast<size_t>(got);
    }
    char c = chunk_[chunk_used_++];
    if (after_cr_) {
      after_cr_ = false;
      if (c == '\n') continue;  // the LF of a CR LF
    }
    any = true;
    if (EndsLine(c)) {
      after_cr_ = c == '\r';
      break;
    }
    if (used < sizeof line_ - 1) line_[used++] = c;
  }
  line_[used] = '\0';
  *line = line_;
  *length = used;
  return true;
}

}  // namespace zav
