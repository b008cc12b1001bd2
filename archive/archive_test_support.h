// Archives made byte by byte for the tests of the archive reader and the
// browser, and archive lists built in memory.
//
//   std::string bytes = Level0("DOC\\README.TXT", "data") + Level2(...) + End();
//   ReadBytes(drive, bytes);   // ARC.LZH on the drive, read into ArchiveList
//
// Checksums and CRCs are left 0: the reader does not look at them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_list.h"
#include "archive/archive_reader.h"
#include "dirbrowser/file_list.h"
#include "platform/msdos/temp_drive.h"

namespace zav::testing {

inline std::string Le(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

struct Sizes {
  uint32_t original = 0;
  uint32_t packed = 0;  // 0: the data's length
};

inline uint32_t PackedOf(const Sizes& sizes, const std::string& data) {
  return sizes.packed != 0 ? sizes.packed : static_cast<uint32_t>(data.size());
}

constexpr uint16_t kDosTime = 12 << 11 | 34 << 5;          // 12:34
constexpr uint16_t kDosDate = (1995 - 1980) << 9 | 5 << 5 | 1;  // 95-05-01

// A level-0 member: the name may hold a path with '\'.
inline std::string Level0(const std::string& name, const std::string& data,
                          Sizes sizes = {}, const char* method = "-lh0-") {
  std::string h;
  h += Le(22 + name.size(), 1);
  h += '\0';
  h += method;
  h += Le(PackedOf(sizes, data), 4);
  h += Le(sizes.original, 4);
  h += Le(kDosTime, 2);
  h += Le(kDosDate, 2);
  h += '\x20';
  h += '\0';
  h += Le(name.size(), 1);
  h += name;
  h += Le(0, 2);
  return h + data;
}

// An extended header of levels 1 and 2 without its size word (which the
// header before it holds).
struct Extended {
  uint8_t type;
  std::string data;
};

inline std::string Chain(const std::vector<Extended>& extended) {
  std::string chain;
  for (size_t i = 0; i < extended.size(); ++i) {
    chain += static_cast<char>(extended[i].type);
    chain += extended[i].data;
    chain += Le(i + 1 < extended.size() ? extended[i + 1].data.size() + 3 : 0, 2);
  }
  return chain;
}

inline std::string FirstSize(const std::vector<Extended>& extended) {
  return Le(extended.empty() ? 0 : extended[0].data.size() + 3, 2);
}

// A level-1 member; the packed size counts the extended headers.
inline std::string Level1(const std::string& name,
                          const std::vector<Extended>& extended,
                          const std::string& data, Sizes sizes = {},
                          uint8_t byte19 = 0x20) {
  std::string chain = Chain(extended);
  std::string h;
  h += Le(25 + name.size(), 1);
  h += '\0';
  h += "-lh5-";
  h += Le(PackedOf(sizes, data) + chain.size(), 4);
  h += Le(sizes.original, 4);
  h += Le(kDosTime, 2);
  h += Le(kDosDate, 2);
  h += static_cast<char>(byte19);
  h += '\x01';
  h += Le(name.size(), 1);
  h += name;
  h += Le(0, 2);
  h += 'M';
  h += FirstSize(extended);
  return h + chain + data;
}

// A level-2 member: the name in extended header 01h, the directory (FFh
// after each part) in 02h.
inline std::string Level2(const std::string& name, const std::string& directory,
                          const std::string& data, Sizes sizes = {},
                          uint32_t unix_time = 0, uint8_t byte19 = 0x20) {
  std::vector<Extended> extended;
  if (!name.empty()) extended.push_back({0x01, name});
  if (!directory.empty()) extended.push_back({0x02, directory});
  std::string chain = Chain(extended);
  std::string h;
  h += Le(26 + chain.size(), 2);
  h += "-lh5-";
  h += Le(PackedOf(sizes, data), 4);
  h += Le(sizes.original, 4);
  h += Le(unix_time, 4);
  h += static_cast<char>(byte19);
  h += '\x02';
  h += Le(0, 2);
  h += 'U';
  h += FirstSize(extended);
  return h + chain + data;
}

inline std::string End() { return std::string(1, '\0'); }

// Writes the bytes as ARC.LZH at the root of the drive and reads it as the
// directory browser hands an archive over. Returns ReadArchive's answer.
inline int ReadBytes(const dos::testing::TempDrive& drive,
                     const std::string& bytes) {
  drive.MakeFile("ARC.LZH", bytes);
  std::strcpy(CursorName, "ARC.LZH");
  std::string path = std::string(1, drive.letter()) + ":\\ARC.LZH";
  std::strcpy(CurrentPath, path.c_str());
  DirPartLength = 3;
  MarkedBytes = bytes.size();
  return ReadArchive();
}

// A member of a list built in memory.
struct TestMember {
  std::string path;
  uint32_t original = 0;
  uint32_t packed = 0;
  uint16_t header = 30;
  std::string info = "  0.0% 95-05-01 12:34";
  std::string comment = "";
};

// Fills ArchiveList with the members, as ReadArchive leaves it (every
// member shown, the sentinel after the last, headers back to back).
inline void UseMembers(const std::vector<TestMember>& members) {
  AllocateArchiveBlock(static_cast<uint32_t>(members.size()));
  uint32_t offset = 0;
  for (uint32_t i = 0; i < members.size(); ++i) {
    const TestMember& m = members[i];
    ArchiveEntry& entry = ArchiveList[i];
    std::memset(&entry, 0, sizeof entry);
    std::memset(entry.path, ' ', kMemberPathMax);
    std::memcpy(entry.path, m.path.c_str(), m.path.size() + 1);
    size_t slash = m.path.rfind('/');
    entry.dirLength = static_cast<uint8_t>(slash == std::string::npos ? 0 : slash + 1);
    entry.place = entry.dirLength == 0 ? 1 : 2;
    std::memcpy(entry.ext, "   ", 3);
    size_t dot = m.path.rfind('.');
    if (dot != std::string::npos && dot >= entry.dirLength)
      for (size_t k = 0; k < 3 && dot + 1 + k < m.path.size(); ++k)
        entry.ext[k] = m.path[dot + 1 + k];
    std::strcpy(entry.infoText, m.info.c_str());
    entry.headerOffset = offset;
    entry.headerLength = m.header;
    entry.originalSize = m.original;
    entry.packedSize = m.packed;
    std::strcpy(entry.comment, m.comment.c_str());
    offset += m.header + m.packed;
  }
  ArchiveList.count = ArchiveList.shown = static_cast<uint32_t>(members.size());
  std::memset(&ArchiveList[ArchiveList.count], 0, sizeof(ArchiveEntry));
  ArchiveList.cursor = ArchiveList.top = 0;
}

inline std::vector<std::string> ListedPaths() {
  std::vector<std::string> paths;
  for (uint32_t i = 0; i < ArchiveList.count; ++i)
    paths.push_back(ArchiveList[i].path);
  return paths;
}

}  // namespace zav::testing
