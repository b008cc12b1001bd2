// Header parsing, one function per level. Every length read from the
// header is checked against the bytes at hand before it is used; the
// extended-header chain is walked forward only, so it ends after at most
// kMaxHeaderLength bytes whatever its size words say.
#include <algorithm>
#include <cstring>

#include "lzh/crc16.h"
#include "lzh/header.h"
#include "lzh/src/header/bytes.h"
#include "lzh/src/header/extended_header.h"
#include "lzh/src/header/member_path.h"

namespace lzh {
namespace {

using internal::ByteSum;
using internal::ExtendedState;
using internal::Get16;
using internal::Get32;

constexpr uint16_t kUnixTypeMask = 0170000;
constexpr uint16_t kUnixSymlink = 0120000;

Result Truncated(size_t length, size_t* needed) {
  if (needed) *needed = length;
  return Result::kTruncated;
}

// The fields at the same place in every level.
void ReadCommonFields(const uint8_t* b, MemberHeader* header) {
  std::memcpy(header->method_id, b + 2, 5);
  header->method_id[5] = '\0';
  header->packed_size = Get32(b + 7);
  header->original_size = Get32(b + 11);
  header->level = b[20];
}

// Walks the chain of extended headers that starts at `offset` with the
// announced `size`; each one ends with a size field of `field` bytes. The
// chain must end within `limit` bytes of the header; when the limit is not
// known from the header itself (level 1), running past the bytes at hand is
// kTruncated rather than kBadHeader. On kOk *end is the offset after the
// last extended header.
Result WalkChain(std::span<const uint8_t> bytes, size_t offset, uint32_t size,
                 size_t field, size_t limit, bool limit_from_header,
                 MemberHeader* header, ExtendedState* state, size_t* end,
                 size_t* needed) {
  while (size != 0) {
    if (size < 1 + field) return Result::kBadHeader;
    size_t next = offset + size;
    if (next > limit) {
      if (limit_from_header || next > kMaxHeaderLength) {
        return Result::kBadHeader;
      }
      return Truncated(next, needed);
    }
    internal::ReadExtendedHeader(bytes, offset, size, field, header, state);
    size = field == 2 ? Get16(&bytes[next - 2]) : Get32(&bytes[next - 4]);
    offset = next;
  }
  *end = offset;
  return Result::kOk;
}

// Fills the joined path (and a symbolic link's target) from the stored
// name and directory.
void JoinPath(MemberHeader* header) {
  header->path = internal::JoinStoredPath(header->directory, header->name,
                                          &header->names_directory);
  header->link_target.clear();
  bool symlink =
      header->unix_mode && (*header->unix_mode & kUnixTypeMask) == kUnixSymlink;
  if (!symlink) return;
  size_t bar = header->path.find('|');
  if (bar == std::string::npos) return;
  header->link_target = header->path.substr(bar + 1);
  header->path.resize(bar);
}

// The Unicode form of the path, when the extended headers give one for
// every part stored.
void JoinUnicodePath(const ExtendedState& state, MemberHeader* header) {
  if (!state.unicode_name && !state.unicode_directory) return;
  bool has_name = !header->name.empty() && header->name[0] != '\0';
  bool has_directory =
      !header->directory.empty() && header->directory[0] != '\0';
  if ((has_name && !state.unicode_name) ||
      (has_directory && !state.unicode_directory)) {
    return;
  }
  header->unicode_path = internal::JoinUnicodePath(
      state.unicode_directory.value_or(std::span<const uint8_t>()),
      state.unicode_name.value_or(std::span<const uint8_t>()));
}

void Finish(size_t length, const ExtendedState* state, MemberHeader* header) {
  header->header_offset = 0;
  header->header_length = static_cast<uint32_t>(length);
  header->data_offset = length;
  JoinPath(header);
  if (state != nullptr) JoinUnicodePath(*state, header);
}

// The base fields levels 0 and 1 share, up to the end of the name.
void ReadLevel0Or1Fields(std::span<const uint8_t> b, size_t name_length,
                         MemberHeader* header) {
  ReadCommonFields(b.data(), header);
  header->dos_time = Get32(&b[15]);
  header->attribute = b[19];
  header->name.assign(b.begin() + 22, b.begin() + 22 + name_length);
}

Result ParseLevel0(std::span<const uint8_t> b, MemberHeader* header,
                   size_t* needed, bool verify) {
  size_t length = b[0] + 2u;
  if (b.size() < 22) return Truncated(std::max<size_t>(22, length), needed);
  size_t name_length = b[21];
  if (length < 22 + name_length) return Result::kBadHeader;
  if (b.size() < length) return Truncated(length, needed);
  ReadLevel0Or1Fields(b, name_length, header);
  size_t after_name = 22 + name_length;
  if (length >= after_name + 2) header->data_crc = Get16(&b[after_name]);
  if (length >= after_name + 3) header->os_id = b[after_name + 2];
  // LHa for UNIX appends: OS id 'U', a version byte, the Unix time, mode,
  // user and group.
  if (header->os_id == kOsUnix && length >= after_name + 14) {
    header->unix_time = Get32(&b[after_name + 4]);
    header->unix_mode = Get16(&b[after_name + 8]);
    header->unix_uid = Get16(&b[after_name + 10]);
    header->unix_gid = Get16(&b[after_name + 12]);
  }
  // OS-9/68k LHa appends: OS id 'K', a byte, the Unix time, a second time,
  // the OS-9 attributes (as in its 50h headers) and two more words.
  if (header->os_id == kOsOs9_68k && length >= after_name + 18) {
    header->unix_time = Get32(&b[after_name + 4]);
    header->unix_mode = Get16(&b[after_name + 12]);
  }
  Finish(length, nullptr, header);
  if (verify && ByteSum(b.subspan(2, length - 2)) != b[1]) {
    return Result::kHeaderChecksum;
  }
  return Result::kOk;
}

Result ParseLevel1(std::span<const uint8_t> b, MemberHeader* header,
                   size_t* needed, bool verify) {
  size_t base_length = b[0] + 2u;
  if (b.size() < 22)
    return Truncated(std::max<size_t>(27, base_length), needed);
  size_t name_length = b[21];
  if (base_length < 27 + name_length) return Result::kBadHeader;
  if (b.size() < base_length) return Truncated(base_length, needed);
  ReadLevel0Or1Fields(b, name_length, header);
  header->data_crc = Get16(&b[22 + name_length]);
  header->os_id = b[24 + name_length];
  ExtendedState state;
  size_t end = 0;
  size_t limit = std::min<size_t>(b.size(), kMaxHeaderLength);
  Result walked = WalkChain(b, base_length, Get16(&b[base_length - 2]), 2,
                            limit, false, header, &state, &end, needed);
  if (walked != Result::kOk) return walked;
  // The packed size of level 1 counts the extended headers.
  uint64_t extended = end - base_length;
  if (extended > header->packed_size) return Result::kBadHeader;
  header->packed_size -= extended;
  Finish(end, &state, header);
  if (verify && ByteSum(b.subspan(2, base_length - 2)) != b[1]) {
    return Result::kHeaderChecksum;
  }
  return Result::kOk;
}

// What levels 2 and 3 share once the chain is walked.
Result FinishLevel2Or3(std::span<const uint8_t> b, size_t length,
                       const ExtendedState& state, MemberHeader* header,
                       bool verify) {
  if (state.packed_size64) header->packed_size = *state.packed_size64;
  if (state.original_size64) header->original_size = *state.original_size64;
  Finish(length, &state, header);
  header->has_header_crc = state.header_crc.has_value();
  if (!state.header_crc || !verify) return Result::kOk;
  uint16_t crc = Crc16Update(0, b.data(), state.header_crc_offset);
  const uint8_t zero[2] = {0, 0};
  crc = Crc16Update(crc, zero, 2);
  size_t rest = state.header_crc_offset + 2;
  crc = Crc16Update(crc, b.data() + rest, length - rest);
  return crc == *state.header_crc ? Result::kOk : Result::kHeaderChecksum;
}

void ReadLevel2Or3Fields(std::span<const uint8_t> b, MemberHeader* header) {
  ReadCommonFields(b.data(), header);
  header->unix_time = Get32(&b[15]);
  header->data_crc = Get16(&b[21]);
  header->os_id = b[23];
}

Result ParseLevel2(std::span<const uint8_t> b, MemberHeader* header,
                   size_t* needed, bool verify) {
  if (b.size() < 26) return Truncated(26, needed);
  size_t length = Get16(&b[0]);
  if (length < 26) return Result::kBadHeader;
  if (b.size() < length) return Truncated(length, needed);
  ReadLevel2Or3Fields(b, header);
  ExtendedState state;
  size_t end = 0;
  Result walked = WalkChain(b, 26, Get16(&b[24]), 2, length, true, header,
                            &state, &end, needed);
  // OS-9/68k LHa counts its level-2 headers two bytes short.
  if (walked == Result::kBadHeader && header->os_id == kOsOs9_68k) {
    if (b.size() < length + 2) return Truncated(length + 2, needed);
    *header = MemberHeader{};
    ReadLevel2Or3Fields(b, header);
    state = ExtendedState{};
    walked = WalkChain(b, 26, Get16(&b[24]), 2, length + 2, true, header,
                       &state, &end, needed);
    if (walked == Result::kOk && end != length + 2) walked = Result::kBadHeader;
    length = end;
  }
  if (walked != Result::kOk) return walked;
  // Bytes between the chain and `length` are padding: writers add one so
  // that the length's low byte, the archive's first byte, is never 0.
  return FinishLevel2Or3(b, length, state, header, verify);
}

Result ParseLevel3(std::span<const uint8_t> b, MemberHeader* header,
                   size_t* needed, bool verify) {
  if (b.size() < 32) return Truncated(32, needed);
  if (Get16(&b[0]) != 4) return Result::kBadHeader;
  uint32_t length = Get32(&b[24]);
  if (length < 32 || length > kMaxHeaderLength) return Result::kBadHeader;
  if (b.size() < length) return Truncated(length, needed);
  ReadLevel2Or3Fields(b, header);
  ExtendedState state;
  size_t end = 0;
  Result walked = WalkChain(b, 32, Get32(&b[28]), 4, length, true, header,
                            &state, &end, needed);
  if (walked != Result::kOk) return walked;
  return FinishLevel2Or3(b, length, state, header, verify);
}

}  // namespace

Result ParseHeader(std::span<const uint8_t> bytes, MemberHeader* header,
                   size_t* needed, HeaderCheck check) {
  *header = MemberHeader{};
  header->os_id = 0;
  if (bytes.size() < 21) return Truncated(27, needed);
  const bool verify = check == HeaderCheck::kVerify;
  switch (bytes[20]) {
    case 0:
      return ParseLevel0(bytes, header, needed, verify);
    case 1:
      return ParseLevel1(bytes, header, needed, verify);
    case 2:
      return ParseLevel2(bytes, header, needed, verify);
    case 3:
      return ParseLevel3(bytes, header, needed, verify);
    default:
      return Result::kBadHeader;
  }
}

}  // namespace lzh
