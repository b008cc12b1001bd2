// Directory lists built in memory for the tests of sorting and marking: one
// record per name, a name ending in a backslash being a directory.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "dirbrowser/file_list.h"

namespace zav {

struct TestEntry {
  std::string name;
  uint32_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
};

inline void UseList(const std::vector<TestEntry>& entries) {
  AllocateListBlock();
  FileList.count = static_cast<uint16_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    FileEntry& entry = FileList[static_cast<int>(i)];
    std::memset(&entry, 0, sizeof entry);
    entry.ordinal = static_cast<uint16_t>(i + 1);
    std::strcpy(entry.name, entries[i].name.c_str());
    entry.attrib = entries[i].name.back() == '\\' ? 0x10 : 0x20;
    entry.size = entries[i].size;
    entry.date = entries[i].date;
    entry.time = entries[i].time;
  }
  MarkedCount = 0;
  MarkedBytes = 0;
}

inline std::vector<std::string> ListNames() {
  std::vector<std::string> names;
  for (int i = 0; i < FileList.count; ++i) names.push_back(FileList[i].name);
  return names;
}

}  // namespace zav
