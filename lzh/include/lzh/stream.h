// Byte sources and sinks: how the library meets files and memory.
//
// The library never opens a file itself. A caller hands it a ByteSource to
// read from and a ByteSink to write to; the archive reader and writer need
// the seekable forms, the codecs only the plain ones. The memory-backed
// implementations below serve tests, fuzzers and small in-memory archives.
//
// Conventions: Read() returns the number of bytes stored, fewer than asked
// only at the end of the data or on a failure, which Failed() then tells
// apart. Write() stores all bytes or answers false. Positions are 64-bit
// byte offsets from the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lzh {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `out`; 0 at the end or after a failure.
  virtual size_t Read(uint8_t* out, size_t size) = 0;
  // True once a read has failed (as opposed to reaching the end).
  virtual bool Failed() const { return false; }
};

class SeekableSource : public ByteSource {
 public:
  // Moves to `position` (at most Size()); false when impossible.
  virtual bool Seek(uint64_t position) = 0;
  virtual uint64_t Tell() const = 0;
  virtual uint64_t Size() const = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Stores all `size` bytes, or answers false (disk full, write error).
  virtual bool Write(const uint8_t* data, size_t size) = 0;
};

class SeekableSink : public ByteSink {
 public:
  // Moves the write position to `position` (at most the bytes written);
  // later writes overwrite from there.
  virtual bool Seek(uint64_t position) = 0;
  virtual uint64_t Tell() const = 0;
};

// Reads from a span the caller keeps alive.
class MemorySource : public SeekableSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Read(uint8_t* out, size_t size) override;
  bool Seek(uint64_t position) override;
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// Collects everything written in a vector; seeking back overwrites.
class MemorySink : public SeekableSink {
 public:
  bool Write(const uint8_t* data, size_t size) override;
  bool Seek(uint64_t position) override;
  uint64_t Tell() const override { return position_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

// Reads `length` bytes of `source` from `offset` on: one member's packed
// data, for example. It seeks before each read, so several slices and the
// archive reader can share one source.
class SliceSource : public ByteSource {
 public:
  SliceSource(SeekableSource& source, uint64_t offset, uint64_t length)
      : source_(&source), position_(offset), end_(offset + length) {}
  size_t Read(uint8_t* out, size_t size) override;
  bool Failed() const override { return failed_; }

 private:
  SeekableSource* source_;
  uint64_t position_;
  uint64_t end_;
  bool failed_ = false;
};

// Reads all of `source` into `out`, at most `limit` bytes; false on a read
// failure or when the source holds more than `limit`.
bool ReadAll(ByteSource& source, std::vector<uint8_t>* out,
             size_t limit = SIZE_MAX);

}  // namespace lzh
