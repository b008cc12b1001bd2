// Looking into archives in tests: their members as our reader sees them,
// their raw bytes, and what lhasa makes of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lzh/archive_reader.h"
#include "lzh/archive_writer.h"
#include "lzh/crc16.h"
#include "tests/lha_run.h"

namespace lha_test {

// Every member header; fails the test when the archive does not read to
// its end cleanly.
inline std::vector<lzh::MemberHeader> Members(const fs::path& archive) {
  std::string bytes = ReadFile(archive);
  lzh::MemorySource source(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  lzh::ArchiveReader reader(source);
  std::vector<lzh::MemberHeader> out;
  lzh::MemberHeader header;
  while (reader.Next(&header)) out.push_back(header);
  EXPECT_EQ(reader.result(), lzh::Result::kOk) << archive;
  return out;
}

// The stored paths ("/" between directories), in archive order.
inline std::vector<std::string> MemberPaths(const fs::path& archive) {
  std::vector<std::string> paths;
  for (const lzh::MemberHeader& header : Members(archive)) {
    paths.push_back(header.path + (header.is_directory() ? "/" : ""));
  }
  return paths;
}

// A member's header and data bytes as they lie in the archive.
inline std::string RawMember(const std::string& archive_bytes,
                             const lzh::MemberHeader& header) {
  return archive_bytes.substr(
      header.header_offset,
      header.data_offset - header.header_offset + header.packed_size);
}

// The names `lhasa l` lists (its name column starts at 51).
inline std::vector<std::string> LhasaNames(const Workspace& workspace,
                                           const fs::path& archive) {
  Outcome listed = workspace.Run({"lhasa", "l", archive.string()});
  EXPECT_EQ(listed.status, 0) << listed.output;
  std::vector<std::string> names;
  size_t rules = 0, start = 0;
  while (start < listed.output.size()) {
    size_t end = listed.output.find('\n', start);
    if (end == std::string::npos) end = listed.output.size();
    std::string line = listed.output.substr(start, end - start);
    start = end + 1;
    if (line.rfind("----------", 0) == 0) {
      ++rules;
    } else if (rules == 1 && line.size() > 51) {
      names.push_back(line.substr(51));
    }
  }
  return names;
}

// A member stored as is (-lh0-, or -lhd- for a directory), made by our
// writer from `header` (its level, path, times, OS id and Unix fields):
// the path (raw bytes) split at "/" into the directory and name, whatever
// its parts are.
inline std::string StoredMember(lzh::MemberHeader header,
                                const std::string& data) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()),
                                 data.size());
  lzh::MemorySink sink;
  lzh::ArchiveWriter writer(sink);
  if (std::string_view(header.method_id) != "-lhd-") {
    std::copy_n("-lh0-", 6, header.method_id);
  }
  header.original_size = data.size();
  header.data_crc = lzh::Crc16(bytes);
  EXPECT_EQ(writer.WriteMember(&header, bytes), lzh::Result::kOk)
      << header.path;
  return std::string(sink.bytes().begin(), sink.bytes().end());
}

inline std::string StoredMember(const std::string& path,
                                const std::string& data, int level = 2,
                                uint8_t os_id = lzh::kOsMsDos) {
  lzh::MemberHeader header;
  header.level = static_cast<uint8_t>(level);
  header.path = path;
  header.os_id = os_id;
  if (level == 2) {
    header.unix_time = 1000000000;
  } else {
    header.dos_time = 0x2C214000;  // 2002-01-01 08:00:00
  }
  return StoredMember(header, data);
}

// Whether lhasa and 7-Zip both test the archive as sound.
inline void ExpectPeersAccept(const Workspace& workspace,
                              const fs::path& archive) {
  Outcome lhasa = workspace.Run({"lhasa", "t", archive.string()});
  EXPECT_EQ(lhasa.status, 0) << lhasa.output;
  Outcome seven = workspace.Run({"7z", "t", archive.string()});
  EXPECT_EQ(seven.status, 0) << seven.output;
  EXPECT_NE(seven.output.find("Everything is Ok"), std::string::npos)
      << seven.output;
}

}  // namespace lha_test
