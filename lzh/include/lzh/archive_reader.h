// Reading an archive member by member.
//
// An archive is a sequence of members (header, packed data) ended by a 0
// byte or by the end of the file; what follows the end mark (padding,
// the rest of a self-extractor) is not looked at. The first header may lie
// behind other bytes, most often a self-extracting program.
//
//   lzh::ArchiveReader reader(source);
//   lzh::MemberHeader header;
//   while (reader.Next(&header)) {
//     auto contents = reader.OpenMember();   // or skip it: just Next()
//     ... contents->Read(...) until 0, then contents->status() ...
//   }
//   if (reader.result() != lzh::Result::kOk) ... the archive is damaged
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lzh/decoder.h"
#include "lzh/header.h"
#include "lzh/result.h"
#include "lzh/stream.h"

namespace lzh {

// How far into a file the first header is looked for. Self-extractors of
// MS-DOS are a few KiB; those of Windows reach some tens of KiB.
inline constexpr uint64_t kStubSearchLimit = 1024 * 1024;

// The offset of the first member header: 0 when the file starts with one,
// otherwise the first place within `limit` bytes that holds a header whose
// checksum or CRC is right, whose data lies inside the file and after
// which comes the end of the file, an end mark or another good header. A
// stub known to carry a member of its own before the archive (the Amiga
// self-extractor's usage text) has that member skipped. nullopt when none
// is found (or the source fails).
std::optional<uint64_t> FindFirstHeader(SeekableSource& source,
                                        uint64_t limit = kStubSearchLimit);

class ArchiveReader {
 public:
  explicit ArchiveReader(SeekableSource& source) : source_(source) {}

  // Reads the next member's header. false at the end of the archive, with
  // result() kOk, or on a failure: kNotArchive (no header found),
  // kTruncated, kBadHeader, kHeaderChecksum, kIoError. A member whose data
  // runs past the end of the file is still returned (its contents then
  // read as kTruncated); the next call reports kTruncated.
  bool Next(MemberHeader* header);
  Result result() const { return result_; }

  // The unpacked, checked contents of the member Next() returned last. It
  // reads from the archive's source (seeking as it needs), which must
  // outlive it.
  std::unique_ptr<MemberReader> OpenMember();
  // The member's packed data as it is in the archive.
  SliceSource PackedData() const;

  // The raw bytes of the last header, as read.
  const std::vector<uint8_t>& header_bytes() const { return header_bytes_; }

 private:
  bool Stop(Result result);

  SeekableSource& source_;
  bool started_ = false;
  bool done_ = false;
  uint64_t next_offset_ = 0;
  Result result_ = Result::kOk;
  MemberHeader current_;
  std::vector<uint8_t> header_bytes_;
};

}  // namespace lzh
