/*
 * Collects association lines into a string area and a list of records, then joins them into one
 * block. AddAssociationLine is called for each line, AssocLimitReached tells when to stop, and
 * AssocBlockBytes fills in the two header words on a copy, leaving the table as it was.
 */
#include "settool/assoc_table.h"

#include <cstring>

namespace {

constexpr std::size_t kEqualsColumn = 3;  // column 4, counted from 0

void PutWord(std::string* out, std::size_t at, std::size_t value) {
  (*out)[at] = static_cast<char>(value & 0xFF);
  (*out)[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void AppendWord(std::string* out, std::size_t value) {
  out->append(2, '\0');
  PutWord(out, out->size() - 2, value);
}

}  // namespace

bool AddAssociationLine(std::string_view line, AssocTable* table) {
  // A line of just "MAG=" passes and adds an empty command, a lone NUL.
  if (line.size() <= kEqualsColumn || line[kEqualsColumn] != '=') return false;
  // "Q4 " names the extension Q4: blanks after the first byte end it.
  char extension[3] = {line[0], line[1], line[2]};
  for (int i = 1; i < 3; ++i) {
    if (extension[i] == ' ') extension[i] = '\0';
  }
  AssocRecord* record = nullptr;
  for (AssocRecord& existing : table->records) {
    if (std::memcmp(existing.extension, extension, 3) == 0) {
      record = &existing;
      break;
    }
  }
  if (!record) {
    // The new record is value-initialised, so its count and all five offsets start at zero.
    record = &table->records.emplace_back();
    std::memcpy(record->extension, extension, 3);
  }
  if (record->count == kCommandsPerExtension) return true;
  // The offset is taken before the text is appended: the first command gets 4, and after "mag" and
  // its NUL the next gets 8.
  record->commands[record->count++] =
      static_cast<uint16_t>(table->strings.size());
  table->strings.append(line.substr(kEqualsColumn + 1));
  table->strings.push_back('\0');
  return true;
}

bool AssocLimitReached(const AssocTable& table) {
  return table.records.size() > kMostAssocRecords ||
         table.strings.size() > kMostAssocStringBytes;
}

std::string AssocBlockBytes(const AssocTable& table) {
  std::string block = table.strings;
  PutWord(&block, 0, table.records.size());
  PutWord(&block, 2, table.strings.size());
  for (const AssocRecord& record : table.records) {
    block.append(record.extension, 3);
    block.push_back(static_cast<char>(record.count));
    for (uint16_t offset : record.commands) AppendWord(&block, offset);
  }
  // The length counts its own two bytes: "MAG=mag" alone gives 8 bytes of strings and 14 of
  // record, so 24 is stored.
  AppendWord(&block, block.size() + 2);
  return block;
}
