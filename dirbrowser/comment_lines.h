// Reading a comment file ("_FILES.ZAV" of a directory, "_FILES_A.ZAV" of
// an archive) line by line.
//
// The file is read in chunks of 1024 bytes into a line buffer of 560
// bytes. A line ends at CR LF, at LF, at CR alone (so files written with
// CR line ends read as lines too) or at ^Z (1Ah). A line longer than the buffer keeps its first 559 bytes; the
// rest up to its end is skipped. Lines are handed out NUL-terminated,
// without their end byte.
#pragma once

#include <cstddef>

namespace zav {

inline constexpr size_t kCommentLineBufferSize = 560;
inline constexpr size_t kCommentReadChunk = 1024;

class CommentLineReader {
 public:
  explicit CommentLineReader(int handle) : handle_(handle) {}

  // The next line in *line (valid until the next call) and its length;
  // false at the end of the file or on a read error.
  bool Next(const char** line, size_t* length);

 private:
  int handle_;
  char chunk_[kCommentReadChunk];
  size_t chunk_used_ = 0;
  size_t chunk_filled_ = 0;
  bool ended_ = false;
  bool after_cr_ = false;  // the last line ended at a CR
  char line_[kCommentLineBufferSize];
};

}  // namespace zav
