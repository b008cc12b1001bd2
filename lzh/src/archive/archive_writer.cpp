#include "lzh/archive_writer.h"

#include <algorithm>

namespace lzh {

Result ArchiveWriter::BeginMember(const MemberHeader& header) {
  Result built = BuildHeader(header, &bytes_);
  if (built != Result::kOk) return built;
  header_offset_ = sink_.Tell();
  header_length_ = bytes_.size();
  if (!sink_.Write(bytes_.data(), bytes_.size())) return Result::kIoError;
  in_member_ = true;
  return Result::kOk;
}

Result ArchiveWriter::FinishMember(MemberHeader* header) {
  if (!in_member_) return Result::kBadHeader;
  uint64_t data_offset = header_offset_ + header_length_;
  uint64_t end = sink_.Tell();
  if (end < data_offset) return Result::kIoError;
  header->packed_size = end - data_offset;
  Result built = BuildHeader(*header, &bytes_);
  if (built != Result::kOk) return built;
  if (bytes_.size() != header_length_) return Result::kBadHeader;
  if (!sink_.Seek(header_offset_) ||
      !sink_.Write(bytes_.data(), bytes_.size()) || !sink_.Seek(end)) {
    return Result::kIoError;
  }
  in_member_ = false;
  header->header_offset = header_offset_;
  header->header_length = static_cast<uint32_t>(header_length_);
  header->data_offset = data_offset;
  return Result::kOk;
}

Result ArchiveWriter::WriteMember(MemberHeader* header,
                                  std::span<const uint8_t> data) {
  header->packed_size = data.size();
  Result begun = BeginMember(*header);
  if (begun != Result::kOk) return begun;
  if (!data.empty() && !sink_.Write(data.data(), data.size())) {
    return Result::kIoError;
  }
  return FinishMember(header);
}

Result ArchiveWriter::CopyMember(SeekableSource& archive,
                                 const MemberHeader& header) {
  uint64_t left =
      header.data_offset - header.header_offset + header.packed_size;
  if (!archive.Seek(header.header_offset)) return Result::kTruncated;
  uint8_t chunk[32 * 1024];
  while (left > 0) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, sizeof chunk));
    size_t got = archive.Read(chunk, want);
    if (got != want) {
      return archive.Failed() ? Result::kIoError : Result::kTruncated;
    }
    if (!sink_.Write(chunk, got)) return Result::kIoError;
    left -= got;
  }
  return Result::kOk;
}

Result ArchiveWriter::Finish() {
  const uint8_t end_mark = 0;
  return sink_.Write(&end_mark, 1) ? Result::kOk : Result::kIoError;
}

}  // namespace lzh
