// Files opened through MS-DOS handles as the LZH library's byte sources and
// sinks.
//
// DosFileSource reads through a buffer: a member header is a few dozen
// bytes and the archive reader asks for a few hundred at a time, so listing
// a large archive would otherwise cost a system call per header. A seek that
// stays near the buffered window is served from it; a read larger than the
// buffer goes straight to the file.
//
// DosFileSink gathers writes in a buffer and writes them out in large
// pieces; seeking back (to rewrite a member header) flushes first. Once a
// write falls short (a full disk, a size limit) every later one fails too,
// and failed() stays true.
#pragma once

#include <cstdint>
#include <vector>

#include "lzh/stream.h"

namespace lha {

class DosFileSource : public lzh::SeekableSource {
 public:
  // Takes over `handle`, open for reading, and closes it when destroyed.
  explicit DosFileSource(int handle);
  ~DosFileSource() override;
  DosFileSource(const DosFileSource&) = delete;
  DosFileSource& operator=(const DosFileSource&) = delete;

  size_t Read(uint8_t* out, size_t size) override;
  bool Failed() const override { return failed_; }
  bool Seek(uint64_t position) override;
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return size_; }
  int handle() const { return handle_; }

 private:
  bool Fill(uint64_t position, size_t length);

  int handle_;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  uint64_t window_start_ = 0;  // file offset of buffer_[0]
  size_t window_length_ = 0;
  std::vector<uint8_t> buffer_;
  bool failed_ = false;
};

class DosFileSink : public lzh::SeekableSink {
 public:
  // Writes to `handle` from its current position; does not close it.
  explicit DosFileSink(int handle);
  // The same from `position`, where the caller knows the handle stands (a
  // file just made: 0), which spares asking the host for each file.
  DosFileSink(int handle, uint64_t position)
      : handle_(handle), position_(position), end_(position) {}
  ~DosFileSink() override = default;
  DosFileSink(const DosFileSink&) = delete;
  DosFileSink& operator=(const DosFileSink&) = delete;

  bool Write(const uint8_t* data, size_t size) override;
  bool Seek(uint64_t position) override;
  uint64_t Tell() const override { return position_ + pending_.size(); }

  // Writes out what is buffered. False once anything fell short.
  bool Flush();
  // Flushes and cuts the file at the current position (after a seek back
  // that dropped what lay beyond).
  bool Truncate();
  bool failed() const { return failed_; }

 private:
  bool WriteOut(const uint8_t* data, size_t size);

  int handle_;
  uint64_t position_ = 0;  // file offset where pending_ goes
  uint64_t end_ = 0;       // bytes in the file
  std::vector<uint8_t> pending_;
  bool failed_ = false;
};

// A sink that keeps nothing: testing a member only checks it.
class DiscardSink : public lzh::ByteSink {
 public:
  bool Write(const uint8_t*, size_t) override { return true; }
};

}  // namespace lha
