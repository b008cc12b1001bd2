// Packs files into one LZH archive in memory with our encoders and prints,
// per method, the archive size (member headers, packed data and the end
// mark, as an archiver writes it), the time taken and the speed.
//
//   lzh_encode_bench [-m 0|5|6|7]... [-l LEVEL] [-t THREADS] [-r RUNS]
//                    [-o OUT.lzh] FILE...
//
// Files are read before the clock starts; the fastest of RUNS runs is
// reported. With -o the archive of the last method is written to OUT.lzh
// (for checking it with other tools).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzh/encoder.h"
#include "lzh/header.h"
#include "lzh/stream.h"

namespace {

struct Input {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Pack(const std::vector<Input>& inputs, lzh::Method method,
                          int level, int threads) {
  lzh::MemorySink archive;
  for (const Input& input : inputs) {
    lzh::MemberHeader header;
    header.level = 2;
    header.path = input.name.substr(input.name.find_last_of('/') + 1);
    header.unix_time = 946684800;
    header.data_crc = 0;
    std::vector<uint8_t> bytes;
    lzh::BuildHeader(header, &bytes);  // provisional, same length
    const uint64_t header_at = archive.Tell();
    archive.Write(bytes.data(), bytes.size());
    lzh::MemorySource source(input.bytes);
    lzh::EncodeSummary summary;
    lzh::EncodeOptions options;
    options.level = level;
    options.threads = threads;
    if (lzh::EncodeOrStore(method, source, archive, &summary, options) !=
        lzh::Result::kOk) {
      std::fprintf(stderr, "packing %s failed\n", input.name.c_str());
      std::exit(1);
    }
    std::memcpy(header.method_id, lzh::InfoOf(summary.method).id, 6);
    header.packed_size = summary.packed_size;
    header.original_size = summary.original_size;
    header.data_crc = summary.crc;
    lzh::BuildHeader(header, &bytes);
    const uint64_t end = archive.Tell();
    archive.Seek(header_at);
    archive.Write(bytes.data(), bytes.size());
    archive.Seek(end);
  }
  const uint8_t end_mark = 0;
  archive.Write(&end_mark, 1);
  return archive.Take();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<lzh::Method> methods;
  int level = lzh::EncodeOptions{}.level;
  int runs = 1;
  int threads = 1;
  std::string out_path;
  std::vector<Input> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "-m" || arg == "-l" || arg == "-r" || arg == "-o" ||
         arg == "-t") &&
        i + 1 < argc) {
      std::string value = argv[++i];
      if (arg == "-l") level = std::atoi(value.c_str());
      if (arg == "-r") runs = std::max(1, std::atoi(value.c_str()));
      if (arg == "-o") out_path = value;
      if (arg == "-t") threads = std::max(1, std::atoi(value.c_str()));
      if (arg == "-m") {
        std::string id = "-lh" + value + "-";
        const lzh::MethodInfo* info = lzh::FindMethod(id);
        if (info == nullptr || !info->encodes || info->directory) {
          std::fprintf(stderr, "no encoder for %s\n", id.c_str());
          return 2;
        }
        methods.push_back(info->method);
      }
      continue;
    }
    std::ifstream file(arg, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", arg.c_str());
      return 2;
    }
    inputs.push_back({arg, {std::istreambuf_iterator<char>(file), {}}});
  }
  if (methods.empty()) methods = {lzh::Method::kLh5, lzh::Method::kLh6,
                                  lzh::Method::kLh7};
  uint64_t total = 0;
  for (const Input& input : inputs) total += input.bytes.size();
  std::vector<uint8_t> archive;
  for (lzh::Method method : methods) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
      auto start = std::chrono::steady_clock::now();
      archive = Pack(inputs, method, level, threads);
      std::chrono::duration<double> took =
          std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    std::printf("%s level %d, %d thread(s): %llu -> %zu bytes (%.2f%%), %.3f s, %.1f MB/s\n",
                lzh::InfoOf(method).id, level, threads,
                static_cast<unsigned long long>(total), archive.size(),
                100.0 * archive.size() / std::max<uint64_t>(total, 1), best,
                total / best / 1e6);
  }
  if (!out_path.empty()) {
    std::ofstream out(out_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(archive.data()), archive.size());
  }
  return 0;
}
