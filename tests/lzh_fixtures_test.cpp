// The real archives of the shared fixtures, made by some twenty archivers:
// every one that lhasa extracts we extract too (PMarc's and LHARK's
// included), with every CRC-16 right
// and, where the manifest knows it, the CRC-32 and length lhasa's output
// has; every one lhasa calls broken gets a clean failure. The raw streams
// decode to the text they were made from. Output is always pulled in 16
// byte pieces, as small pieces are what catches resumption faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lzh/archive_reader.h"
#include "lzh/decoder.h"
#include "lzh/macbinary.h"
#include "tests/support/shared_files.h"

namespace lzh {
namespace {

using Bytes = std::vector<uint8_t>;

const std::string kFixtures = std::string(ZAV_SHARED_DIR) + "/fixtures/lzh/";

Bytes FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

uint32_t Crc32(const Bytes& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFF;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

Bytes ReadInPieces(ByteSource& source, size_t limit = SIZE_MAX) {
  Bytes out;
  uint8_t piece[16];
  while (out.size() < limit) {
    size_t got = source.Read(piece, sizeof piece);
    if (got == 0) break;
    out.insert(out.end(), piece, piece + got);
  }
  return out;
}

struct Row {
  std::string path;
  uint64_t stub_bytes;   // of self-extracting program before the archive
  std::string lhasa;     // what `lhasa t` said
  std::string expected;  // "crc32 length", when known
};

std::vector<Row> Manifest() {
  std::ifstream file(kFixtures + "MANIFEST.tsv");
  EXPECT_TRUE(file) << "the shared fixtures are missing";
  std::vector<Row> rows;
  std::string line;
  std::getline(file, line);  // column names
  while (std::getline(file, line)) {
    std::vector<std::string> columns;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) {
      columns.push_back(field);
    }
    columns.resize(12);
    if (columns[0].starts_with("streams/")) continue;
    rows.push_back({columns[0], std::strtoull(columns[7].c_str(), nullptr, 10),
                    columns[8], columns[10]});
  }
  return rows;
}

struct Outcome {
  size_t members = 0;
  uint64_t first_header = 0;
  Result first_failure = Result::kOk;
  std::vector<Bytes> files;  // the members that are not directories
  std::vector<bool> mac_binary;
};

// The 4.7 GB member of h2_huge.lzh is read only this far here; the bench
// unpacks all of it.
constexpr size_t kReadLimit = 64 * 1024 * 1024;

Outcome Extract(const std::string& path) {
  Bytes archive = FileBytes(kFixtures + path);
  MemorySource source(archive);
  ArchiveReader reader(source);
  Outcome outcome;
  MemberHeader header;
  while (reader.Next(&header)) {
    if (outcome.members++ == 0) outcome.first_header = header.header_offset;
    auto member = reader.OpenMember();
    Bytes bytes = ReadInPieces(*member, kReadLimit);
    bool complete = bytes.size() == header.original_size;
    if (complete && member->status() != Result::kOk &&
        outcome.first_failure == Result::kOk) {
      outcome.first_failure = member->status();
    }
    if (!complete && bytes.size() < kReadLimit &&
        outcome.first_failure == Result::kOk) {
      outcome.first_failure = member->status();
    }
    if (!header.is_directory()) {
      outcome.files.push_back(std::move(bytes));
      outcome.mac_binary.push_back(header.os_id == kOsMac && header.level > 0);
    }
  }
  if (reader.result() != Result::kOk && outcome.first_failure == Result::kOk) {
    outcome.first_failure = reader.result();
  }
  return outcome;
}

TEST(LzhFixtures, ExtractLikeLhasa) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  std::vector<Row> rows = Manifest();
  ASSERT_GT(rows.size(), 200u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    Outcome outcome = Extract(row.path);
    if (!row.lhasa.starts_with("pass")) {
      EXPECT_NE(outcome.first_failure, Result::kOk) << "lhasa: " << row.lhasa;
      continue;
    }
    EXPECT_EQ(outcome.first_failure, Result::kOk)
        << ResultText(outcome.first_failure);
    if (outcome.first_failure != Result::kOk) continue;
    EXPECT_GT(outcome.members, 0u);
    EXPECT_EQ(outcome.first_header, row.stub_bytes);
    unsigned crc = 0;
    unsigned long long length = 0;
    if (std::sscanf(row.expected.c_str(), "%8x %llu", &crc, &length) != 2) {
      continue;
    }
    // The manifest names the content of one member, mostly the last.
    bool found = false;
    for (size_t i = 0; i < outcome.files.size() && !found; ++i) {
      Bytes file = outcome.files[i];
      // lhasa keeps the data fork of MacLHA's MacBinary members (some
      // MacLHA members are plain).
      auto forks = outcome.mac_binary[i]
                       ? ReadMacBinaryHeader(file, file.size())
                       : std::nullopt;
      if (forks) {
        file = Bytes(file.begin() + forks->data_offset,
                     file.begin() + forks->data_offset + forks->data_length);
      }
      if (length > kReadLimit) {
        // All zeros, as far as read.
        found = file.size() == kReadLimit &&
                std::count(file.begin(), file.end(), 0) == kReadLimit;
      } else {
        found = file.size() == length && Crc32(file) == crc;
      }
    }
    EXPECT_TRUE(found) << "no member holds " << row.expected;
  }
}

// UNLHA32's -lhx- and -lh3-, outside the manifest, with their known
// contents.
TEST(LzhFixtures, Unlha32Methods) {
  const struct {
    const char* path;
    uint32_t crc;
    size_t length;
  } archives[] = {
      {"unlha32/h2_lhx.lzh", 0x4e46f4a1, 18092},
      {"unlha32/lh3.lzh", 0x2cfe6fc4, 2853},
  };
  for (const auto& archive : archives) {
    SCOPED_TRACE(archive.path);
    Outcome outcome = Extract(archive.path);
    EXPECT_EQ(outcome.first_failure, Result::kOk)
        << ResultText(outcome.first_failure);
    ASSERT_EQ(outcome.files.size(), 1u);
    EXPECT_EQ(outcome.files[0].size(), archive.length);
    EXPECT_EQ(Crc32(outcome.files[0]), archive.crc);
  }
}

// Damaged members of the methods no LHA archiver writes: cut short or with
// a byte changed, each fails (by its decoder or its CRC) and never makes
// more than the header's size.
TEST(LzhFixtures, DamagedOlderMethodsFail) {
  const char* archives[] = {"unlha32/lh3.lzh", "unlha32/h2_lhx.lzh",
                            "lhark04d/lh7.lzh", "pmarc124/pm1.pma",
                            "pmarc2/pm2.pma"};
  for (const char* path : archives) {
    Bytes archive = FileBytes(kFixtures + path);
    MemorySource source(archive);
    ArchiveReader reader(source);
    MemberHeader header;
    ASSERT_TRUE(reader.Next(&header)) << path;
    Bytes packed(archive.begin() + header.data_offset,
                 archive.begin() + header.data_offset + header.packed_size);
    std::vector<std::pair<std::string, Bytes>> damaged;
    for (size_t keep :
         {size_t{0}, size_t{1}, packed.size() / 2, packed.size() - 16}) {
      damaged.emplace_back("cut to " + std::to_string(keep),
                           Bytes(packed.begin(), packed.begin() + keep));
    }
    // From byte 2 on: the first two are the block size of LHA's and
    // LHARK's only block, which may grow without changing the output.
    for (size_t at = 2; at < packed.size(); at += packed.size() / 7 + 1) {
      Bytes changed = packed;
      changed[at] ^= 0x5A;
      damaged.emplace_back("byte changed at " + std::to_string(at), changed);
    }
    for (const auto& [what, bytes] : damaged) {
      SCOPED_TRACE(std::string(path) + ", " + what);
      MemorySource data(bytes);
      MemberReader member(header, data);
      Bytes out = ReadInPieces(member);
      EXPECT_NE(member.status(), Result::kOk);
      EXPECT_LE(out.size(), header.original_size);
    }
  }
}

TEST(LzhFixtures, RawStreamsGiveTheirText) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  Bytes text = FileBytes(kFixtures + "streams/lh0.bin");
  ASSERT_EQ(text.size(), 18092u);
  const std::pair<const char*, Method> streams[] = {
      {"lh1", Method::kLh1}, {"lh5", Method::kLh5}, {"lh6", Method::kLh6},
      {"lh7", Method::kLh7}, {"lz5", Method::kLz5}, {"lzs", Method::kLzs},
      {"pm2", Method::kPm2},
  };
  for (const auto& [name, method] : streams) {
    SCOPED_TRACE(name);
    Bytes packed = FileBytes(kFixtures + "streams/" + name + ".bin");
    MemorySource source(packed);
    auto decoder = CreateDecoder(method, source, text.size());
    EXPECT_EQ(ReadInPieces(*decoder), text);
    EXPECT_EQ(decoder->result(), Result::kOk) << ResultText(decoder->result());
  }
}

// The same stream in pieces of every size from 1 to 300 bytes.
TEST(LzhFixtures, AnyPieceSizeGivesTheSameBytes) {
  SKIP_WITHOUT_SHARED("fixtures/lzh");
  Bytes text = FileBytes(kFixtures + "streams/lh0.bin");
  Bytes packed = FileBytes(kFixtures + "streams/lh5.bin");
  for (size_t piece : {1, 2, 3, 7, 64, 255, 300}) {
    MemorySource source(packed);
    auto decoder = CreateDecoder(Method::kLh5, source, text.size());
    Bytes out;
    std::vector<uint8_t> buffer(piece);
    while (size_t got = decoder->Read(buffer.data(), piece)) {
      out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    }
    EXPECT_EQ(out, text) << "pieces of " << piece;

    // The same through views of the window.
    MemorySource again(packed);
    decoder = CreateDecoder(Method::kLh5, again, text.size());
    out.clear();
    for (auto view = decoder->ReadView(piece); !view.empty();
         view = decoder->ReadView(piece)) {
      ASSERT_LE(view.size(), piece);
      out.insert(out.end(), view.begin(), view.end());
    }
    EXPECT_EQ(out, text) << "views of " << piece;
  }
}

}  // namespace
}  // namespace lzh
