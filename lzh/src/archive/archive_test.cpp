#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lzh/archive_reader.h"
#include "lzh/archive_writer.h"
#include "lzh/crc16.h"

namespace lzh {
namespace {

using Bytes = std::vector<uint8_t>;

struct Entry {
  std::string path;
  std::string contents;  // stored as -lh0-; a directory when path ends in /
};

const Entry kEntries[] = {
    {"README.TXT", "read me\r\n"},
    {"DOC/", ""},
    {"DOC/MANUAL.TXT", "chapter one\r\n"},
    {"EMPTY.DAT", ""},
};

MemberHeader HeaderFor(const Entry& entry, int level) {
  MemberHeader header;
  header.level = static_cast<uint8_t>(level);
  bool directory = entry.path.ends_with('/');
  header.path = entry.path.substr(0, entry.path.size() - directory);
  std::memcpy(header.method_id, directory ? "-lhd-" : "-lh0-", 6);
  header.attribute = directory ? 0x10 : 0x20;
  header.dos_time = 0x5A21'6C3Du;
  header.unix_time = 1700000000;
  header.data_crc = 0;
  return header;
}

// Each entry through BeginMember / FinishMember, the data written to the
// sink in between as an encoder would.
Bytes WriteArchive(int level) {
  MemorySink sink;
  ArchiveWriter writer(sink);
  for (const Entry& entry : kEntries) {
    MemberHeader header = HeaderFor(entry, level);
    EXPECT_EQ(writer.BeginMember(header), Result::kOk);
    const auto* data = reinterpret_cast<const uint8_t*>(entry.contents.data());
    sink.Write(data, entry.contents.size());
    header.original_size = entry.contents.size();
    header.data_crc = Crc16({data, entry.contents.size()});
    EXPECT_EQ(writer.FinishMember(&header), Result::kOk);
    EXPECT_EQ(header.packed_size, entry.contents.size());
  }
  EXPECT_EQ(writer.Finish(), Result::kOk);
  return sink.Take();
}

std::string ReadAllOf(MemberReader& member) {
  std::string text;
  uint8_t chunk[7];
  while (size_t got = member.Read(chunk, sizeof chunk)) {
    text.append(chunk, chunk + got);
  }
  EXPECT_EQ(member.status(), Result::kOk);
  return text;
}

TEST(Archive, WhatTheWriterWritesTheReaderReads) {
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Bytes archive = WriteArchive(level);
    EXPECT_EQ(archive.back(), 0);  // the end mark
    MemorySource source(archive);
    ArchiveReader reader(source);
    MemberHeader header;
    for (const Entry& entry : kEntries) {
      ASSERT_TRUE(reader.Next(&header)) << ResultText(reader.result());
      EXPECT_EQ(header.path + (header.is_directory() ? "/" : ""), entry.path);
      EXPECT_EQ(ReadAllOf(*reader.OpenMember()), entry.contents);
    }
    EXPECT_FALSE(reader.Next(&header));
    EXPECT_EQ(reader.result(), Result::kOk);
  }
}

TEST(Archive, FinishMemberRefusesAHeaderOfAnotherLength) {
  MemorySink sink;
  ArchiveWriter writer(sink);
  MemberHeader header = HeaderFor(kEntries[0], 2);
  ASSERT_EQ(writer.BeginMember(header), Result::kOk);
  header.path = "LONGER_NAME.TXT";
  EXPECT_EQ(writer.FinishMember(&header), Result::kBadHeader);
}

TEST(Archive, CopyMemberKeepsTheBytes) {
  Bytes original = WriteArchive(1);
  MemorySource source(original);
  ArchiveReader reader(source);
  MemorySink sink;
  ArchiveWriter writer(sink);
  MemberHeader header;
  while (reader.Next(&header)) {
    ASSERT_EQ(writer.CopyMember(source, header), Result::kOk);
  }
  ASSERT_EQ(writer.Finish(), Result::kOk);
  EXPECT_EQ(sink.bytes(), original);
}

// Where the archive ends, and how a damaged one says so.
TEST(Archive, EndsAndDamage) {
  Bytes good = WriteArchive(2);
  struct Case {
    const char* what;
    Bytes bytes;
    size_t members;
    Result result;
  };
  Bytes without_mark(good.begin(), good.end() - 1);
  Bytes with_tail = good;
  with_tail.insert(with_tail.end(), 300, 0x1A);  // CP/M padding
  Bytes cut(good.begin(), good.end() - 3);       // inside the last data
  Bytes cut_header(good.begin(), good.begin() + 10);
  Bytes bad_crc = good;
  bad_crc[8] ^= 0x40;  // the first header's packed size
  const Case cases[] = {
      {"end mark", good, 4, Result::kOk},
      {"no end mark", without_mark, 4, Result::kOk},
      {"bytes after the end mark", with_tail, 4, Result::kOk},
      {"last member cut short", cut, 3, Result::kTruncated},
      {"first header cut short", cut_header, 0, Result::kTruncated},
      {"header CRC", bad_crc, 0, Result::kHeaderChecksum},
      {"empty file", {}, 0, Result::kNotArchive},
      {"no archive at all", Bytes(10000, 'x'), 0, Result::kNotArchive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemorySource source(c.bytes);
    ArchiveReader reader(source);
    MemberHeader header;
    size_t members = 0;
    while (reader.Next(&header)) ++members;
    EXPECT_EQ(members, c.members);
    EXPECT_EQ(reader.result(), c.result);
  }
}

TEST(Archive, FindsTheArchiveBehindAStub) {
  Bytes archive = WriteArchive(1);
  // A stub whose bytes include a method id, a header-like pattern that
  // fails its checksum, and a good-looking header whose data would run
  // past the end of the file.
  Bytes stub(3000, 0x90);
  const char fake[] = "\x1A\x00-lh5-\x00\x00\x00\x00";
  std::memcpy(stub.data() + 100, fake, sizeof fake - 1);
  Bytes bogus = WriteArchive(0);
  bogus[7] = 0xFF, bogus[8] = 0xFF, bogus[9] = 0xFF;  // packed size
  unsigned sum = 0;
  for (size_t i = 2; i < bogus[0] + 2u; ++i) sum += bogus[i];
  bogus[1] = static_cast<uint8_t>(sum);
  std::copy(bogus.begin(), bogus.begin() + 40, stub.begin() + 1000);
  Bytes file = stub;
  file.insert(file.end(), archive.begin(), archive.end());

  MemorySource source(file);
  EXPECT_EQ(FindFirstHeader(source), stub.size());
  ArchiveReader reader(source);
  MemberHeader header;
  ASSERT_TRUE(reader.Next(&header));
  EXPECT_EQ(header.header_offset, stub.size());
  EXPECT_EQ(header.path, "README.TXT");

  // Beyond the search limit it is not found.
  EXPECT_EQ(FindFirstHeader(source, 2000), std::nullopt);
}

// lhasa must read what we write: directories, nested paths and stored
// data at every level.
TEST(Archive, LhasaTestsOurArchives) {
  ASSERT_EQ(std::system("command -v lhasa >/dev/null"), 0)
      << "lhasa is not installed (tools/deps installs it)";
  namespace fs = std::filesystem;
  // A folder of its own: another run of the tests may be writing at once.
  std::string pattern = (fs::temp_directory_path() / "zav-lzh-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  for (int level : {0, 1, 2}) {
    fs::path file = folder / ("level" + std::to_string(level) + ".lzh");
    Bytes archive = WriteArchive(level);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()),
               static_cast<std::streamsize>(archive.size()));
    std::string command = "lhasa t '" + file.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << file;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace lzh
