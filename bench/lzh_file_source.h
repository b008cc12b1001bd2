// A file read as an LZH source, for the benchmarks that stream from disk.
// A file that cannot be opened ends the program with status 1.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lzh/stream.h"

class FileSource : public lzh::SeekableSource {
 public:
  explicit FileSource(const char* path) : file_(std::fopen(path, "rb")) {
    if (file_ == nullptr) {
      std::fprintf(stderr, "cannot read %s\n", path);
      std::exit(1);
    }
    std::fseek(file_, 0, SEEK_END);
    size_ = static_cast<uint64_t>(std::ftell(file_));
    std::fseek(file_, 0, SEEK_SET);
  }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override { std::fclose(file_); }

  size_t Read(uint8_t* out, size_t size) override {
    size_t got = std::fread(out, 1, size, file_);
    position_ += got;
    return got;
  }
  bool Failed() const override { return std::ferror(file_) != 0; }
  bool Seek(uint64_t position) override {
    if (position > size_ ||
        std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
      return false;
    }
    position_ = position;
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};
