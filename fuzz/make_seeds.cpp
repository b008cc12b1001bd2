// Seed corpora for the fuzz targets, made from the shared fixtures:
//
//   lzh_fuzz_seeds FIXTURES OUT
//
// writes OUT/archive/ (archives of up to 64 KiB), OUT/header/ (the first
// header of each archive) and OUT/<method>/ (each member's packed data
// behind the 4-byte prefix the decode targets read: original size, piece
// size; LHARK's members under lk7, the decoder that reads them, too), plus
// the raw streams of FIXTURES/streams, and OUT/many/ (an archive of 70,000
// empty level-0 members, more than a 16-bit count holds).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzh/archive_reader.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

void Write(const fs::path& folder, const std::string& name,
           const Bytes& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes DecodeSeed(uint64_t original_size, const Bytes& packed) {
  uint64_t size = std::min<uint64_t>(original_size, 512u << 10);
  Bytes seed = {static_cast<uint8_t>(size >> 16),
                static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size),
                static_cast<uint8_t>(packed.size() % 7)};
  seed.insert(seed.end(), packed.begin(), packed.end());
  return seed;
}

std::string Method(const char* id) { return std::string(id + 1, id + 4); }

// Empty level-0 members named M00000, M00001...: 22 fixed bytes, the
// name, the data CRC (checksums left 0).
Bytes ManyMembers(int count) {
  Bytes archive;
  for (int i = 0; i < count; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "M%05d", i);
    const uint8_t fixed[22] = {28, 0, '-', 'l', 'h', '0', '-', 0, 0, 0, 0,
                               0,  0, 0,   0,   0,   0,   0,   0, 0x20, 0, 6};
    archive.insert(archive.end(), fixed, fixed + sizeof fixed);
    archive.insert(archive.end(), name, name + 6);
    archive.insert(archive.end(), {0, 0});
  }
  archive.push_back(0);
  return archive;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FIXTURES OUT\n", argv[0]);
    return 2;
  }
  fs::path fixtures = argv[1], out = argv[2];
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fixtures)) {
    if (!entry.is_regular_file()) continue;
    fs::path path = entry.path();
    std::string name = std::to_string(count++) + "_" + path.filename().string();
    Bytes bytes = FileBytes(path);
    if (path.parent_path().filename() == "streams") {
      std::string method = path.stem().string();
      if (method != "lh0") {
        Write(out / method, name, DecodeSeed(18092, bytes));
      }
      continue;
    }
    if (bytes.size() <= 64 * 1024) Write(out / "archive", name, bytes);
    lzh::MemorySource source(bytes);
    lzh::ArchiveReader reader(source);
    lzh::MemberHeader header;
    bool first = true;
    while (reader.Next(&header)) {
      if (first) {
        Write(out / "header", name, reader.header_bytes());
        first = false;
      }
      if (header.packed_size > 64 * 1024) continue;
      lzh::SliceSource data = reader.PackedData();
      Bytes packed;
      lzh::ReadAll(data, &packed);
      Bytes seed = DecodeSeed(header.original_size, packed);
      std::string method = Method(header.method_id);
      // LHARK stores its own method as -lh7- (level 1, OS id 20h).
      if (method == "lh7" && header.level == 1 && header.os_id == ' ') {
        Write(out / "lk7", name, seed);
      }
      Write(out / method, name, seed);
    }
  }
  Write(out / "many", "many.lzh", ManyMembers(70000));
  return 0;
}
