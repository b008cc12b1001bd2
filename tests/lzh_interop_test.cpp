// Archives packed by our encoders, checked by the LZH readers people use:
// lhasa and 7-Zip test them, bsdtar lists them, lhasa extracts them to the
// same bytes. One archive per method and header level, each with text,
// binary, incompressible (stored) and empty members and one in a folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "lzh/encoder.h"
#include "lzh/header.h"
#include "lzh/stream.h"
#include "tests/support/shared_files.h"
#include "tests/support/tmux.h"

namespace lzh {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Member {
  std::string path;
  Bytes bytes;
};

Bytes Slice(const char* corpus_file, size_t size) {
  std::ifstream file(std::string(ZAV_SHARED_DIR) + "/corpus/canterbury/" +
                         corpus_file,
                     std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(file), {}};
  bytes.resize(std::min(bytes.size(), size));
  return bytes;
}

const std::vector<Member>& Members() {
  static const std::vector<Member> members = [] {
    std::mt19937 random(7);
    Bytes noise(20000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    return std::vector<Member>{
        {"alice.txt", Slice("alice29.txt", 150000)},
        {"docs/kennedy.xls", Slice("kennedy.xls", 120000)},
        {"noise.bin", noise},
        {"empty", {}},
        {"one", {'!'}},
    };
  }();
  return members;
}

Bytes PackArchive(Method method, int level) {
  MemorySink archive;
  for (const Member& member : Members()) {
    MemberHeader header;
    header.level = static_cast<uint8_t>(level);
    header.path = member.path;
    if (level == 2) {
      header.unix_time = 946684800;
    } else {
      header.dos_time = (20u << 25 | 1u << 21 | 1u << 16);  // 2000-01-01
    }
    header.data_crc = 0;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(BuildHeader(header, &bytes), Result::kOk);
    const uint64_t at = archive.Tell();
    archive.Write(bytes.data(), bytes.size());
    MemorySource source(member.bytes);
    EncodeSummary summary;
    EXPECT_EQ(EncodeOrStore(method, source, archive, &summary), Result::kOk);
    std::memcpy(header.method_id, InfoOf(summary.method).id, 6);
    header.packed_size = summary.packed_size;
    header.original_size = summary.original_size;
    header.data_crc = summary.crc;
    EXPECT_EQ(BuildHeader(header, &bytes), Result::kOk);
    const uint64_t end = archive.Tell();
    archive.Seek(at);
    archive.Write(bytes.data(), bytes.size());
    archive.Seek(end);
  }
  const uint8_t end_mark = 0;
  archive.Write(&end_mark, 1);
  return archive.Take();
}

// Runs `command` with its output in `log`; answers the exit status.
int RunTool(const std::string& command, const fs::path& log) {
  int status = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class LzhInterop : public testing::TestWithParam<Method> {};

TEST_P(LzhInterop, PeersTestListAndExtractEveryHeaderLevel) {
  SKIP_WITHOUT_SHARED("corpus/canterbury");
  const Method method = GetParam();
  const zav_test::TempDir temp;  // a run of its own (others may run at once)
  const fs::path dir = temp.path();
  for (int level = 0; level <= 2; ++level) {
    SCOPED_TRACE(std::string(InfoOf(method).id) + " level " +
                 std::to_string(level));
    const fs::path archive = dir / ("level" + std::to_string(level) + ".lzh");
    const Bytes bytes = PackArchive(method, level);
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const fs::path log = dir / "log.txt";
    const std::string quoted = "'" + archive.string() + "'";

    EXPECT_EQ(RunTool("lhasa t " + quoted, log), 0) << ReadText(log);
    EXPECT_EQ(RunTool("7z t " + quoted, log), 0) << ReadText(log);
    EXPECT_NE(ReadText(log).find("Everything is Ok"), std::string::npos)
        << ReadText(log);
    ASSERT_EQ(RunTool("bsdtar -tvf " + quoted, log), 0) << ReadText(log);
    const std::string listing = ReadText(log);
    for (const Member& member : Members()) {
      EXPECT_NE(listing.find(member.path), std::string::npos) << listing;
    }

    const fs::path out = dir / ("out" + std::to_string(level));
    fs::create_directories(out);
    ASSERT_EQ(RunTool("lhasa xfw='" + out.string() + "' " + quoted, log), 0)
        << ReadText(log);
    for (const Member& member : Members()) {
      const std::string text = ReadText(out / member.path);
      EXPECT_EQ(Bytes(text.begin(), text.end()), member.bytes) << member.path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, LzhInterop,
                         testing::Values(Method::kLh0, Method::kLh5,
                                         Method::kLh6, Method::kLh7),
                         [](const testing::TestParamInfo<Method>& info) {
                           return std::string(InfoOf(info.param).id + 1, 3);
                         });

}  // namespace
}  // namespace lzh
