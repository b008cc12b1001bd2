#include "startup/assoc_table.h"

#include <cstring>

namespace zav {

std::vector<uint8_t> AssocTable;

namespace {

unsigned Word(const uint8_t* at) { return at[0] | at[1] << 8; }

constexpr size_t kHeaderBytes = 4;

}  // namespace

int AssocRecordCount() {
  if (AssocTable.size() < kHeaderBytes) return 0;
  size_t records = Word(AssocTable.data());
  size_t first = Word(AssocTable.data() + 2);
  if (first < kHeaderBytes || first > AssocTable.size()) return 0;
  size_t room = (AssocTable.size() - first) / sizeof(AssocRecord);
  return static_cast<int>(records < room ? records : room);
}

const AssocRecord& AssocRecordAt(int index) {
  size_t first = Word(AssocTable.data() + 2);
  return *reinterpret_cast<const AssocRecord*>(AssocTable.data() + first +
                                               index * sizeof(AssocRecord));
}

const char* AssocCommand(const AssocRecord& record, int k, size_t* length) {
  size_t offset = Word(record.commands[k]);
  if (offset >= AssocTable.size()) return nullptr;
  const char* text = reinterpret_cast<const char*>(AssocTable.data() + offset);
  const void* end = std::memchr(text, 0, AssocTable.size() - offset);
  *length =
      end ? static_cast<const char*>(end) - text : AssocTable.size() - offset;
  return text;
}

}  // namespace zav
