// Header building, one function per level. The extended headers come from
// the same table the reader uses, in its order.
#include <cstring>

#include "lzh/crc16.h"
#include "lzh/header.h"
#include "lzh/src/header/bytes.h"
#include "lzh/src/header/extended_header.h"
#include "lzh/src/header/member_path.h"

namespace lzh {
namespace {

using internal::ByteSum;
using internal::Put16;
using internal::Put32;
using internal::Set16;
using internal::Set32;
using internal::WriteContext;

// The longest name a level-1 base header holds (its length byte S is at
// most 255 and counts 25 bytes besides the name).
constexpr size_t kMaxLevel1BaseName = 255 - 25;
constexpr size_t kMaxLevel0Name = 255 - 22;

// Bytes 0 to 20 with what every level puts there; the level fills in
// bytes 0, 1, 15 to 19 as it needs.
void PutCommonFields(const MemberHeader& header, uint32_t packed_size,
                     std::vector<uint8_t>* out) {
  out->assign(2, 0);
  out->insert(out->end(), header.method_id, header.method_id + 5);
  Put32(out, packed_size);
  Put32(out, static_cast<uint32_t>(header.original_size));
  Put32(out, 0);         // time
  out->push_back(0x20);  // attribute
  out->push_back(header.level);
}

// Appends the chain of extended headers; `first_size_at` is the offset of
// the size word that announces the first one.
Result PutExtendedHeaders(const MemberHeader& header,
                          const WriteContext& context, size_t first_size_at,
                          std::vector<uint8_t>* out, size_t* crc_at) {
  size_t size_at = first_size_at;
  std::vector<uint8_t> data;
  for (const auto& type : internal::ExtendedHeaderTypes()) {
    data.clear();
    if (!type.write(header, context, &data)) continue;
    size_t size = 1 + data.size() + 2;
    if (size > 0xFFFF) return Result::kBadHeader;
    Set16(out, size_at, static_cast<uint32_t>(size));
    if (type.type == internal::kExtHeaderCrc) *crc_at = out->size() + 1;
    out->push_back(type.type);
    out->insert(out->end(), data.begin(), data.end());
    size_at = out->size();
    Put16(out, 0);
  }
  return Result::kOk;
}

Result BuildLevel0(const MemberHeader& header, const WriteContext& context,
                   std::vector<uint8_t>* out) {
  std::string name = context.directory + context.file_name;
  if (name.size() > kMaxLevel0Name) return Result::kBadHeader;
  PutCommonFields(header, static_cast<uint32_t>(header.packed_size), out);
  Set32(out, 15, header.dos_time.value_or(0));
  (*out)[19] = header.attribute;
  out->push_back(static_cast<uint8_t>(name.size()));
  out->insert(out->end(), name.begin(), name.end());
  Put16(out, header.data_crc.value_or(0));
  // LHa for UNIX's extension: OS id, a version byte, time, mode, owner.
  if (header.os_id == kOsUnix && header.unix_mode) {
    out->push_back(kOsUnix);
    out->push_back(0);
    Put32(out, header.unix_time.value_or(0));
    Put16(out, *header.unix_mode);
    Put16(out, header.unix_uid.value_or(0));
    Put16(out, header.unix_gid.value_or(0));
  }
  if (out->size() - 2 > 0xFF) return Result::kBadHeader;
  (*out)[0] = static_cast<uint8_t>(out->size() - 2);
  (*out)[1] = ByteSum(std::span(*out).subspan(2));
  return Result::kOk;
}

Result BuildLevel1(const MemberHeader& header, WriteContext context,
                   std::vector<uint8_t>* out) {
  context.name_in_base = context.file_name.size() <= kMaxLevel1BaseName;
  const std::string& base_name =
      context.name_in_base ? context.file_name : std::string();
  PutCommonFields(header, 0, out);
  Set32(out, 15, header.dos_time.value_or(0));
  out->push_back(static_cast<uint8_t>(base_name.size()));
  out->insert(out->end(), base_name.begin(), base_name.end());
  Put16(out, header.data_crc.value_or(0));
  out->push_back(header.os_id);
  size_t base_length = out->size() + 2;
  Put16(out, 0);
  size_t unused = 0;
  Result put =
      PutExtendedHeaders(header, context, base_length - 2, out, &unused);
  if (put != Result::kOk) return put;
  uint64_t packed = header.packed_size + (out->size() - base_length);
  if (packed > 0xFFFFFFFF) return Result::kSizeMismatch;
  Set32(out, 7, static_cast<uint32_t>(packed));
  (*out)[0] = static_cast<uint8_t>(base_length - 2);
  (*out)[1] = ByteSum(std::span(*out).subspan(2, base_length - 2));
  return Result::kOk;
}

Result BuildLevel2(const MemberHeader& header, const WriteContext& context,
                   std::vector<uint8_t>* out) {
  PutCommonFields(header, static_cast<uint32_t>(header.packed_size), out);
  Set32(out, 15, header.unix_time.value_or(0));
  Put16(out, header.data_crc.value_or(0));
  out->push_back(header.os_id);
  Put16(out, 0);
  size_t crc_at = 0;
  Result put = PutExtendedHeaders(header, context, 24, out, &crc_at);
  if (put != Result::kOk) return put;
  // The length's low byte is the archive's first byte; 0 there would read
  // as the end mark.
  if ((out->size() & 0xFF) == 0) out->push_back(0);
  if (out->size() > 0xFFFF) return Result::kBadHeader;
  Set16(out, 0, static_cast<uint32_t>(out->size()));
  Set16(out, crc_at, Crc16(*out));
  return Result::kOk;
}

}  // namespace

Result BuildHeader(const MemberHeader& header, std::vector<uint8_t>* out) {
  out->clear();
  if (header.packed_size > 0xFFFFFFFF || header.original_size > 0xFFFFFFFF) {
    return Result::kSizeMismatch;
  }
  WriteContext context{header.level, false, {}, {}};
  char separator = header.level == 0 ? '\\' : '\xFF';
  // A directory's whole path is its directory part; a symbolic link
  // (-lhd- too) has a name.
  bool whole_path = header.is_directory() && header.link_target.empty();
  internal::SplitPath(header.path, whole_path, separator, &context.directory,
                      &context.file_name);
  if (!header.link_target.empty()) {
    context.file_name += '|';
    context.file_name += header.link_target;
  }
  switch (header.level) {
    case 0:
      return BuildLevel0(header, context, out);
    case 1:
      return BuildLevel1(header, context, out);
    case 2:
      return BuildLevel2(header, context, out);
    default:
      return Result::kBadHeader;
  }
}

}  // namespace lzh
