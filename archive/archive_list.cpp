#include "archive/archive_list.h"

#include <cstdlib>

namespace zav {

ArchiveListBlock ArchiveList;
uint64_t MarkedPackedBytes = 0;

namespace {

bool Resize(uint32_t records) {
  void* block = std::realloc(ArchiveList.entries,
                             sizeof(ArchiveEntry) * (uint64_t{records} + 1));
  if (block == nullptr) return false;
  ArchiveList.entries = static_cast<ArchiveEntry*>(block);
  ArchiveList.capacity = records;
  return true;
}

}  // namespace

uint32_t AllocateArchiveBlock(uint32_t records) {
  ReleaseArchiveBlock();
  return Resize(records) ? records : 0;
}

bool GrowArchiveBlock() {
  uint64_t more = uint64_t{ArchiveList.capacity} * 2 + 1;
  if (more >= UINT32_MAX) return false;
  return Resize(static_cast<uint32_t>(more));
}

void ShrinkArchiveBlock() { Resize(ArchiveList.count); }

void ReleaseArchiveBlock() {
  std::free(ArchiveList.entries);
  ArchiveList = ArchiveListBlock{};
}

}  // namespace zav
