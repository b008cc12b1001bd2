#include "lzh/src/header/extended_header.h"

#include "lzh/src/header/bytes.h"

namespace lzh::internal {
namespace {

std::string AsString(std::span<const uint8_t> data) {
  return std::string(data.begin(), data.end());
}

void Append(std::vector<uint8_t>* data, const std::string& text) {
  data->insert(data->end(), text.begin(), text.end());
}

// 00h: CRC-16 of the whole header, computed with these two bytes zero. The
// writer puts zero here and the header builder fills it in last.
void ReadHeaderCrc(std::span<const uint8_t> data, MemberHeader*,
                   ExtendedState* state) {
  state->header_crc = Get16(data.data());
}
bool WriteHeaderCrc(const MemberHeader&, const WriteContext& context,
                    std::vector<uint8_t>* data) {
  if (context.level != 2) return false;
  Put16(data, 0);
  return true;
}

// 01h: the file name, when it is not in the base header.
void ReadFileName(std::span<const uint8_t> data, MemberHeader* header,
                  ExtendedState*) {
  header->name = AsString(data);
}
bool WriteFileName(const MemberHeader&, const WriteContext& context,
                   std::vector<uint8_t>* data) {
  if (context.level == 0 || context.name_in_base) return false;
  Append(data, context.file_name);
  return true;
}

// 02h: the directory, FFh after each component.
void ReadDirectory(std::span<const uint8_t> data, MemberHeader* header,
                   ExtendedState*) {
  header->directory = AsString(data);
}
bool WriteDirectory(const MemberHeader&, const WriteContext& context,
                    std::vector<uint8_t>* data) {
  if (context.level == 0 || context.directory.empty()) return false;
  Append(data, context.directory);
  return true;
}

// 40h: the MS-DOS attribute, as a 16-bit word. Level 1 keeps it in the
// base header unless it is not the usual 20h (byte 19 must read 20h there).
void ReadAttribute(std::span<const uint8_t> data, MemberHeader* header,
                   ExtendedState*) {
  header->attribute = data[0];
}
bool WriteAttribute(const MemberHeader& header, const WriteContext& context,
                    std::vector<uint8_t>* data) {
  if (context.level == 0) return false;
  if (context.level == 1 && header.attribute == 0x20) return false;
  Put16(data, header.attribute);
  return true;
}

// 42h: 64-bit packed and original sizes, for members of 4 GiB and more.
// Read only: the writer refuses such members.
void ReadSizes64(std::span<const uint8_t> data, MemberHeader*,
                 ExtendedState* state) {
  state->packed_size64 = Get64(data.data());
  state->original_size64 = Get64(data.data() + 8);
}

// 44h and 45h: the file name and the directory in UTF-16LE, written by
// Windows archivers beside their code-page names. Read only.
void ReadUnicodeName(std::span<const uint8_t> data, MemberHeader*,
                     ExtendedState* state) {
  state->unicode_name = data;
}
void ReadUnicodeDirectory(std::span<const uint8_t> data, MemberHeader*,
                          ExtendedState* state) {
  state->unicode_directory = data;
}

// 50h: Unix permission bits and file type.
void ReadUnixMode(std::span<const uint8_t> data, MemberHeader* header,
                  ExtendedState*) {
  header->unix_mode = Get16(data.data());
}
bool WriteUnixMode(const MemberHeader& header, const WriteContext& context,
                   std::vector<uint8_t>* data) {
  if (context.level == 0 || !header.unix_mode) return false;
  Put16(data, *header.unix_mode);
  return true;
}

// 51h: group id, then user id.
void ReadUnixOwner(std::span<const uint8_t> data, MemberHeader* header,
                   ExtendedState*) {
  header->unix_gid = Get16(data.data());
  header->unix_uid = Get16(data.data() + 2);
}
bool WriteUnixOwner(const MemberHeader& header, const WriteContext& context,
                    std::vector<uint8_t>* data) {
  if (context.level == 0 || !header.unix_uid || !header.unix_gid) {
    return false;
  }
  Put16(data, *header.unix_gid);
  Put16(data, *header.unix_uid);
  return true;
}

// 52h and 53h: group and user names.
void ReadUnixGroup(std::span<const uint8_t> data, MemberHeader* header,
                   ExtendedState*) {
  header->unix_group = AsString(data);
}
bool WriteUnixGroup(const MemberHeader& header, const WriteContext& context,
                    std::vector<uint8_t>* data) {
  if (context.level == 0 || header.unix_group.empty()) return false;
  Append(data, header.unix_group);
  return true;
}
void ReadUnixUser(std::span<const uint8_t> data, MemberHeader* header,
                  ExtendedState*) {
  header->unix_user = AsString(data);
}
bool WriteUnixUser(const MemberHeader& header, const WriteContext& context,
                   std::vector<uint8_t>* data) {
  if (context.level == 0 || header.unix_user.empty()) return false;
  Append(data, header.unix_user);
  return true;
}

// 54h: Unix time, for level 1 (level 2 has it in the base header).
void ReadUnixTime(std::span<const uint8_t> data, MemberHeader* header,
                  ExtendedState*) {
  header->unix_time = Get32(data.data());
}
bool WriteUnixTime(const MemberHeader& header, const WriteContext& context,
                   std::vector<uint8_t>* data) {
  if (context.level != 1 || !header.unix_time) return false;
  Put32(data, *header.unix_time);
  return true;
}

bool WriteNothing(const MemberHeader&, const WriteContext&,
                  std::vector<uint8_t>*) {
  return false;
}

constexpr ExtendedHeaderType kTypes[] = {
    {kExtHeaderCrc, 2, ReadHeaderCrc, WriteHeaderCrc},
    {0x01, 0, ReadFileName, WriteFileName},
    {0x02, 0, ReadDirectory, WriteDirectory},
    {0x40, 1, ReadAttribute, WriteAttribute},
    {0x42, 16, ReadSizes64, WriteNothing},
    {0x44, 0, ReadUnicodeName, WriteNothing},
    {0x45, 0, ReadUnicodeDirectory, WriteNothing},
    {0x50, 2, ReadUnixMode, WriteUnixMode},
    {0x51, 4, ReadUnixOwner, WriteUnixOwner},
    {0x52, 0, ReadUnixGroup, WriteUnixGroup},
    {0x53, 0, ReadUnixUser, WriteUnixUser},
    {0x54, 4, ReadUnixTime, WriteUnixTime},
};

}  // namespace

std::span<const ExtendedHeaderType> ExtendedHeaderTypes() { return kTypes; }

void ReadExtendedHeader(std::span<const uint8_t> header, size_t offset,
                        size_t size, size_t size_field, MemberHeader* record,
                        ExtendedState* state) {
  uint8_t type = header[offset];
  size_t data_offset = offset + 1;
  std::span<const uint8_t> data =
      header.subspan(data_offset, size - 1 - size_field);
  for (const ExtendedHeaderType& known : kTypes) {
    if (known.type != type) continue;
    if (data.size() < known.min_length) return;
    if (type == kExtHeaderCrc) state->header_crc_offset = data_offset;
    known.read(data, record, state);
    return;
  }
}

}  // namespace lzh::internal
