// The extended-header types we know, in one table that both the header
// reader and the header writer walk.
//
// Each entry names a type, the least data it must carry to be understood
// (shorter ones are skipped like unknown types) and two functions: one that
// takes the data into the member record, one that produces it from the
// record (answering false when the type is not written for that header).
// The writer emits the types in table order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lzh/header.h"

namespace lzh::internal {

// What an extended header may tell beyond the member record itself.
struct ExtendedState {
  std::optional<uint16_t> header_crc;
  size_t header_crc_offset = 0;  // of the CRC bytes within the header
  std::optional<uint64_t> packed_size64;
  std::optional<uint64_t> original_size64;
  // 44h and 45h, UTF-16LE, within the header's bytes.
  std::optional<std::span<const uint8_t>> unicode_name;
  std::optional<std::span<const uint8_t>> unicode_directory;
};

// What the writer has decided before the extended headers are made.
struct WriteContext {
  int level;
  bool name_in_base;      // level 1: the name fits the base header
  std::string file_name;  // the last path component (with "|target")
  std::string directory;  // FFh-separated, ending in FFh; empty at root
};

struct ExtendedHeaderType {
  uint8_t type;
  uint8_t min_length;
  void (*read)(std::span<const uint8_t> data, MemberHeader* header,
               ExtendedState* state);
  bool (*write)(const MemberHeader& header, const WriteContext& context,
                std::vector<uint8_t>* data);
};

inline constexpr uint8_t kExtHeaderCrc = 0x00;

std::span<const ExtendedHeaderType> ExtendedHeaderTypes();

// Applies one extended header found at `offset` in the header (type byte
// first, `size` bytes in all, the next-size field of `size_field` bytes
// included). Unknown and too short types are skipped.
void ReadExtendedHeader(std::span<const uint8_t> header, size_t offset,
                        size_t size, size_t size_field, MemberHeader* record,
                        ExtendedState* state);

}  // namespace lzh::internal
