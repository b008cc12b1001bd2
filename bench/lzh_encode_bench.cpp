// Packs files into one LZH archive with our encoders and prints, per
// method, the archive's size (level-2 member headers, packed data and the
// end mark, as an archiver writes it), the time taken and the speed.
//
//   lzh_encode_bench [-m 0|5|6|7]... [-l LEVEL] [-t THREADS] [-r RUNS]
//                    [-o OUT.lzh] [-s] FILE...
//
// Files are read into memory before the clock starts and the archive is
// built in memory; the fastest of RUNS runs is reported. With -o the
// archive of the last method is written to OUT.lzh (to check it with other
// tools). With -s the files are instead streamed from disk and the archive
// only counted, so the process's peak memory is the encoder's own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "lzh/encoder.h"
#include "lzh/header.h"
#include "lzh/stream.h"
#include "lzh_file_source.h"

namespace {

struct Input {
  std::string path;
  std::vector<uint8_t> bytes;  // empty when streaming
};

struct Settings {
  int level = lzh::EncodeOptions{}.level;
  int threads = 1;
  bool stream = false;
};

// Counts what is written; seeking back only moves the count.
class CountingSink : public lzh::SeekableSink {
 public:
  bool Write(const uint8_t*, size_t size) override {
    position_ += size;
    end_ = std::max(end_, position_);
    return true;
  }
  bool Seek(uint64_t position) override {
    position_ = position;
    return position <= end_;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t end() const { return end_; }

 private:
  uint64_t position_ = 0, end_ = 0;
};

void PackMember(const Input& input, lzh::SeekableSource& source,
                lzh::Encoder& encoder, lzh::SeekableSink& archive,
                lzh::ArchiveWriter& writer) {
  lzh::MemberHeader header;
  header.level = 2;
  header.path = input.path.substr(input.path.find_last_of('/') + 1);
  header.unix_time = 946684800;
  header.data_crc = 0;
  lzh::EncodeSummary summary;
  lzh::Result result = writer.BeginMember(header);
  if (result == lzh::Result::kOk) {
    result = lzh::EncodeOrStore(encoder, source, archive, &summary);
  }
  if (result == lzh::Result::kOk) {
    std::memcpy(header.method_id, lzh::InfoOf(summary.method).id, 6);
    header.original_size = summary.original_size;
    header.data_crc = summary.crc;
    result = writer.FinishMember(&header);
  }
  if (result != lzh::Result::kOk) {
    std::fprintf(stderr, "packing %s failed: %s\n", input.path.c_str(),
                 lzh::ResultText(result));
    std::exit(1);
  }
}

// Packs every member into `archive` with one encoder, as an archiver keeps
// one, telling it a few members ahead so that its threads run on from one
// member into the next.
void PackAll(const std::vector<Input>& inputs, lzh::Encoder& encoder,
             const Settings& settings, lzh::SeekableSink& archive) {
  constexpr size_t kAhead = 16;
  // A file is open only while its member is told or packed.
  std::vector<std::unique_ptr<lzh::SeekableSource>> sources(inputs.size());
  auto open = [&](size_t i) -> lzh::SeekableSource& {
    if (settings.stream) {
      sources[i] = std::make_unique<FileSource>(inputs[i].path.c_str());
    } else {
      sources[i] = std::make_unique<lzh::MemorySource>(inputs[i].bytes);
    }
    return *sources[i];
  };
  lzh::ArchiveWriter writer(archive);
  if (!inputs.empty()) open(0);  // packed without being told
  size_t told = 1;
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (; told < std::min(inputs.size(), i + 1 + kAhead); ++told) {
      lzh::EncodeOrStoreAhead(encoder, open(told));
    }
    PackMember(inputs[i], *sources[i], encoder, archive, writer);
    sources[i].reset();
  }
  writer.Finish();
}

// The archive's bytes (empty when streaming) and its size.
uint64_t Pack(const std::vector<Input>& inputs, lzh::Method method,
              const Settings& settings, std::vector<uint8_t>* bytes) {
  lzh::EncodeOptions options;
  options.level = settings.level;
  options.threads = settings.threads;
  const std::unique_ptr<lzh::Encoder> encoder =
      lzh::CreateEncoder(method, options);
  if (settings.stream) {
    CountingSink archive;
    PackAll(inputs, *encoder, settings, archive);
    bytes->clear();
    return archive.end();
  }
  lzh::MemorySink archive;
  PackAll(inputs, *encoder, settings, archive);
  *bytes = archive.Take();
  return bytes->size();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<lzh::Method> methods;
  Settings settings;
  int runs = 1;
  std::string out_path;
  std::vector<Input> inputs;
  uint64_t total = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-s") {
      settings.stream = true;
      continue;
    }
    if (arg.size() == 2 && arg[0] == '-' && i + 1 < argc) {
      const std::string value = argv[++i];
      const int number = std::atoi(value.c_str());
      switch (arg[1]) {
        case 'l':
          settings.level = number;
          continue;
        case 't':
          settings.threads = std::max(1, number);
          continue;
        case 'r':
          runs = std::max(1, number);
          continue;
        case 'o':
          out_path = value;
          continue;
        case 'm': {
          const lzh::MethodInfo* info = lzh::FindMethod("-lh" + value + "-");
          if (info == nullptr || !info->encodes || info->directory) {
            std::fprintf(stderr, "no encoder for -lh%s-\n", value.c_str());
            return 2;
          }
          methods.push_back(info->method);
          continue;
        }
      }
    }
    std::ifstream file(arg, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", arg.c_str());
      return 2;
    }
    file.seekg(0, std::ios::end);
    total += static_cast<uint64_t>(file.tellg());
    Input input{arg, {}};
    if (!settings.stream) {
      input.bytes.resize(static_cast<size_t>(file.tellg()));
      file.seekg(0);
      file.read(reinterpret_cast<char*>(input.bytes.data()),
                static_cast<std::streamsize>(input.bytes.size()));
    }
    inputs.push_back(std::move(input));
  }
  if (methods.empty()) {
    methods = {lzh::Method::kLh5, lzh::Method::kLh6, lzh::Method::kLh7};
  }
  std::vector<uint8_t> archive;
  for (lzh::Method method : methods) {
    double best = 1e30;
    uint64_t size = 0;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      size = Pack(inputs, method, settings, &archive);
      const std::chrono::duration<double> took =
          std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    std::printf(
        "%s level %d, %d thread(s): %llu -> %llu bytes (%.2f%%), %.3f s, "
        "%.1f MB/s\n",
        lzh::InfoOf(method).id, settings.level, settings.threads,
        static_cast<unsigned long long>(total),
        static_cast<unsigned long long>(size),
        100.0 * size / std::max<uint64_t>(total, 1), best, total / best / 1e6);
  }
  if (!out_path.empty() && !archive.empty()) {
    std::ofstream out(out_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(archive.data()), archive.size());
  }
  return 0;
}
