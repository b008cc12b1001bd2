// Writes an archive of many small members for the archiver's benchmarks:
//   lha_make_archive OUT.LZH COUNT [DEPTH]
// Level-2 headers as lha writes them, each member a stored line of text.
// Without DEPTH the paths are "DNNN/FILENNNNN.TXT" (a hundred
// directories); with it every member lies DEPTH directories deep
// ("D/D/.../FILENNNNN.TXT").
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "lzh/archive_writer.h"
#include "lzh/crc16.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: lha_make_archive OUT.LZH COUNT [DEPTH]\n");
    return 2;
  }
  long count = std::atol(argv[2]);
  long depth = argc == 4 ? std::atol(argv[3]) : -1;
  std::string deep;
  for (long i = 0; i < depth; ++i) deep += "D/";
  lzh::MemorySink sink;
  lzh::ArchiveWriter writer(sink);
  for (long i = 0; i < count; ++i) {
    char name[64], line[32];
    if (depth < 0) {
      std::snprintf(name, sizeof name, "D%03ld/FILE%05ld.TXT", i % 100, i);
    } else {
      std::snprintf(name, sizeof name, "FILE%05ld.TXT", i);
    }
    int length = std::snprintf(line, sizeof line, "member %ld\r\n", i);
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(line),
                                  static_cast<size_t>(length));
    lzh::MemberHeader header;
    std::copy_n("-lh0-", 6, header.method_id);
    header.path = deep + name;
    header.original_size = data.size();
    header.unix_time = 946684800 + static_cast<uint32_t>(i);
    header.data_crc = lzh::Crc16(data);
    if (writer.WriteMember(&header, data) != lzh::Result::kOk) return 1;
  }
  if (writer.Finish() != lzh::Result::kOk) return 1;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(sink.bytes().data()),
            static_cast<std::streamsize>(sink.bytes().size()));
  return out ? 0 : 1;
}
