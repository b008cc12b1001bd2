#include "startup/program_tail.h"

#include <algorithm>
#include <cstring>

#include "startup/assoc_table.h"
#include "startup/settings_block.h"

namespace zav {
namespace {

void AppendWord(std::string* out, size_t value) {
  *out += static_cast<char>(value & 0xFF);
  *out += static_cast<char>(value >> 8 & 0xFF);
}

void PutWord(std::string* out, size_t at, size_t value) {
  (*out)[at] = static_cast<char>(value & 0xFF);
  (*out)[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

}  // namespace

const std::vector<AssocDefinition>& ShippedAssociations() {
  static const std::vector<AssocDefinition> shipped = {
      {"COM", {"!"}},
      {"EXE", {"!"}},
      {"MAG", {"mag", "magd", "mag -k -lv50"}},
      {"Q4", {"hsx"}},
      {"JPG", {"griffon"}},
      {"LZH", {"zav -n"}},
  };
  return shipped;
}

std::string BuildAssocTable(const std::vector<AssocDefinition>& definitions) {
  std::string block;
  AppendWord(&block, definitions.size());
  AppendWord(&block, 0);  // R, known once the strings are in
  std::vector<std::vector<size_t>> offsets;
  for (const AssocDefinition& definition : definitions) {
    offsets.emplace_back();
    for (const std::string& command : definition.commands) {
      offsets.back().push_back(block.size());
      block += command;
      block += '\0';
    }
  }
  PutWord(&block, 2, block.size());
  for (size_t i = 0; i < definitions.size(); ++i) {
    AssocRecord record{};
    std::memcpy(record.extension, definitions[i].extension.data(),
                std::min<size_t>(definitions[i].extension.size(), 3));
    record.count = static_cast<uint8_t>(offsets[i].size());
    for (size_t k = 0; k < offsets[i].size() && k < kMaxAssocCommands; ++k) {
      record.commands[k][0] = static_cast<uint8_t>(offsets[i][k] & 0xFF);
      record.commands[k][1] = static_cast<uint8_t>(offsets[i][k] >> 8);
    }
    block.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  AppendWord(&block, block.size() + 2);
  return block;
}

std::string BuildProgramTail(const std::string& settings_image,
                             const std::string& assoc_table) {
  return settings_image + "<WORK2>  " + assoc_table;
}

std::string ShippedProgramTail() {
  std::string image(reinterpret_cast<const char*>(&kBuiltInSettings),
                    sizeof kBuiltInSettings);
  return BuildProgramTail(image, BuildAssocTable(ShippedAssociations()));
}

}  // namespace zav
