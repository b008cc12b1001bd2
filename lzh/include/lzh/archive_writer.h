// Writing an archive member by member onto a seekable sink.
//
// A member is written in one pass with bounded memory: its header goes out
// first with provisional sizes and CRC, the packed data follows straight
// into the sink, and FinishMember() goes back and rewrites the header with
// the real values (the header's length does not depend on them).
//
//   lzh::ArchiveWriter writer(sink);
//   writer.BeginMember(header);                    // provisional fields
//   lzh::EncodeOrStore(method, in, sink, &summary); // data into `sink`
//   header.original_size = summary.original_size;   // and method id, CRC
//   writer.FinishMember(header);                   // packed size, rewrite
//   ...
//   writer.Finish();                               // the end mark
//
// Members of another archive are copied byte for byte with CopyMember().
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lzh/header.h"
#include "lzh/result.h"
#include "lzh/stream.h"

namespace lzh {

class ArchiveWriter {
 public:
  // Writes from the sink's current position on.
  explicit ArchiveWriter(SeekableSink& sink) : sink_(sink) {}

  // Writes `header` at the sink's position; the member's packed data is to
  // be written to the sink directly after it. kBadHeader / kSizeMismatch
  // as BuildHeader() gives them, kIoError when the sink refuses.
  Result BeginMember(const MemberHeader& header);

  // Ends the member begun last: its packed size is what was written to the
  // sink since BeginMember() (the sink's position minus the data's start);
  // `header` supplies everything else (original size, CRC, final method
  // id) and must build to a header of the begun one's length (same path,
  // level and optional fields), else kBadHeader. Leaves the sink at the
  // end of the data. header->packed_size, header_offset, header_length and
  // data_offset are set to the member's final values.
  Result FinishMember(MemberHeader* header);

  // A whole member whose packed data is at hand (a directory, an empty or
  // small member): header->packed_size is set to data.size().
  Result WriteMember(MemberHeader* header, std::span<const uint8_t> data);

  // Copies a member of another archive, header and packed data, unchanged:
  // `header` as that archive's reader gave it.
  Result CopyMember(SeekableSource& archive, const MemberHeader& header);

  // Writes the end mark (a 0 byte). Nothing may be added after it.
  Result Finish();

 private:
  SeekableSink& sink_;
  uint64_t header_offset_ = 0;
  size_t header_length_ = 0;
  bool in_member_ = false;
  std::vector<uint8_t> bytes_;
};

}  // namespace lzh
