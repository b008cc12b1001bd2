// Unpacking speed of the LZH decoders.
//
//   lzh_decode_bench ARCHIVE...          MB/s per archive, best of several
//                                        passes over the archive in memory
//   lzh_decode_bench --stdout ARCHIVE    unpacks every member once to
//                                        standard output, as `bsdtar -xOf`
//                                        does (for timing against peers),
//                                        reading the archive as a file
//
// Every member's CRC is checked; a failure ends the program with status 1.
// MB/s counts original (unpacked) bytes, 10^6 to the MB.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "lzh/archive_reader.h"
#include "lzh_file_source.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint8_t> FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> bytes(file ? static_cast<size_t>(file.tellg()) : 0);
  file.seekg(0);
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()))) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(1);
  }
  return bytes;
}

struct Pass {
  uint64_t bytes = 0;
  std::set<std::string> methods;
};

// Unpacks every member; `out` receives the bytes when not null.
Pass UnpackAll(lzh::SeekableSource& source, std::FILE* out) {
  lzh::ArchiveReader reader(source);
  lzh::MemberHeader header;
  Pass pass;
  while (reader.Next(&header)) {
    pass.methods.insert(header.method_id);
    auto member = reader.OpenMember();
    for (;;) {
      std::span<const uint8_t> bytes = member->ReadView();
      if (bytes.empty()) break;
      pass.bytes += bytes.size();
      if (out != nullptr) std::fwrite(bytes.data(), 1, bytes.size(), out);
    }
    if (member->status() != lzh::Result::kOk) {
      std::fprintf(stderr, "%s: %s\n", header.path.c_str(),
                   lzh::ResultText(member->status()));
      std::exit(1);
    }
  }
  if (reader.result() != lzh::Result::kOk) {
    std::fprintf(stderr, "archive: %s\n", lzh::ResultText(reader.result()));
    std::exit(1);
  }
  return pass;
}

void Measure(const char* path) {
  std::vector<uint8_t> archive = FileBytes(path);
  lzh::MemorySource source(archive);
  Pass pass = UnpackAll(source, nullptr);  // warm-up
  double best = 1e9;
  Clock::time_point start = Clock::now();
  int runs = 0;
  while (runs < 3 ||
         (Clock::now() - start < std::chrono::seconds(2) && runs < 1000)) {
    Clock::time_point before = Clock::now();
    UnpackAll(source, nullptr);
    best = std::min(
        best, std::chrono::duration<double>(Clock::now() - before).count());
    ++runs;
  }
  std::string methods;
  for (const std::string& m : pass.methods) methods += m;
  std::printf("%-40s %-14s %12llu bytes %9.1f MB/s\n", path, methods.c_str(),
              static_cast<unsigned long long>(pass.bytes),
              pass.bytes / best / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--stdout") == 0) {
    FileSource source(argv[2]);
    UnpackAll(source, stdout);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--stdout] ARCHIVE...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) Measure(argv[i]);
  return 0;
}
