#include "lha/permissions.h"

namespace lha {
namespace {

uint16_t FromOs9Attributes(uint16_t attributes) {
  uint16_t owner = attributes & 7;  // read 1, write 2, execute 4
  uint16_t everyone = attributes >> 3 & 7;
  // Unix has read 4, write 2, execute 1.
  auto unix_order = [](uint16_t rwe) {
    return static_cast<uint16_t>((rwe & 1) << 2 | (rwe & 2) | (rwe & 4) >> 2);
  };
  uint16_t others = unix_order(everyone);
  return static_cast<uint16_t>(unix_order(owner) << 6 | others << 3 | others);
}

}  // namespace

std::optional<uint16_t> MemberPermissions(const lzh::MemberHeader& header) {
  if (!header.unix_mode) return std::nullopt;
  if (header.os_id == lzh::kOsOs9 || header.os_id == lzh::kOsOs9_68k) {
    return FromOs9Attributes(*header.unix_mode);
  }
  return static_cast<uint16_t>(*header.unix_mode & 0777);
}

uint16_t UnixModeOf(bool directory, uint16_t bits) {
  constexpr uint16_t kRegularFile = 0100000;
  constexpr uint16_t kDirectory = 0040000;
  return static_cast<uint16_t>((directory ? kDirectory : kRegularFile) |
                               (bits & 0777));
}

}  // namespace lha
